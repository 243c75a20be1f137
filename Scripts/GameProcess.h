#pragma once
// What the game keeps for the whole process: the sign-in session, the achievement banners' one
// instance, the switch requests and the safe-area panels' shared record of the screen.

/// Forgets it, as a fresh launch of the game has it.
void ResetGameProcessState();
/// Lets a second runtime in the process (a replay watched inside the game) start from a fresh
/// launch's state and hand the first its own back afterwards (idempotent).
void InstallGameProcessState();
