#pragma once

// Gives a thread of this process the priority that desktop audio threads
// get: round-robin real-time scheduling, directly where the process may
// (as root, or up to its RLIMIT_RTPRIO), else through RealtimeKit on the
// system bus. Where no real-time priority is granted, a raised nice level,
// again directly or through RealtimeKit. Waits for the bus at most half a
// second a request, and never again once it left one unanswered; where
// nothing is granted the thread keeps its priority.
enum class ThreadPriority { Unchanged, Raised, Realtime };
ThreadPriority RaiseThreadPriority(int threadId, int realtimePriority, int niceLevel);

// Puts the calling thread at the lowest nice level, for work that may wait
// for any other.
void LowerThisThreadPriority();
