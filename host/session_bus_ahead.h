#pragma once
// Connects to the session bus on a thread of its own while the client
// loads. Qt's accessibility bridge connects to it on the window thread when
// the event loop starts, which is before the client shows the window, and
// the window waits meanwhile; a connection made (or refused) ahead is the
// one the bridge finds. Where there is no session bus, finding that out
// starts a helper program, which takes longer still.

void ConnectSessionBusAhead();
