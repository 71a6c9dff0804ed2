#pragma once

// Waits until at least `milliseconds` of game time have passed. With
// `dispatchMessages` the windows keep painting and the timers keep running
// meanwhile; the wait sleeps in the event loop rather than spinning.
void Delay(int milliseconds, bool dispatchMessages);
