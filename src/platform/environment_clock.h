#pragma once
// The clock of the end-to-end flows: with LEDGERLY_CLOCK=YYYYmmddHHMMSS in the environment, the
// program's local time (reminders, glossary dates, the status line, printouts) starts at that
// moment and runs on with the real clock, so a flow can watch an alarm go off in a chosen minute.
// Without it nothing changes.
namespace ledgerly {

// Returns whether the variable held a valid moment (and the clock was set).
bool useClockFromEnvironment();

}  // namespace ledgerly
