#pragma once

// Gives a thread of this process the round-robin real-time priority that
// desktop audio threads get: directly where the process may, else through
// RealtimeKit on the system bus. Waits for the bus at most a second; false
// when neither way is open, and the thread keeps its priority.
bool MakeThreadRealtime(int threadId, int priority);
