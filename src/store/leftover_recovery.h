#pragma once
// Start-up after a crash: the working copies a program that died left behind are offered back,
// one question each ("Ledgerly was not closed properly. Recover the unsaved changes of
// A.PHN?"). Yes opens the document (or a new one of its kind when it was never saved or is
// gone) with the recovered entries, marked modified; No lets them go. Copies that hold nothing
// unsaved go without a question. The dead program's folder and the temporary files of a save it
// was making are removed, except where a recovery failed: that folder stays for the next start.
namespace ledgerly {

class Application;
class WorkingFolder;

// Returns the number of documents recovered.
int offerLeftoverWorkingCopies(Application& app, WorkingFolder& folder);

}  // namespace ledgerly
