#pragma once
// The wrappers the setup script calls the toolkit through. Each checks its arguments first; a bad
// argument or a failure of the toolkit is reported in the stop box "ledginst API Error", after
// which the wrapper ends the script as failed (ScriptEnd with kErrFailed, caught at the return
// point of WinMain, which then shows closing dialog 400).
#include <string>

namespace ledgerly::setup {

class Toolkit;

// How the script ended (`Err`).
inline constexpr int kErrFinished = 0;
inline constexpr int kErrFailed = 1024;
inline constexpr int kErrQuit = 1025;

// Thrown to the script's return point with the status it ends with.
struct ScriptEnd {
    int status;
};

// printf-style formatting into a string (the message texts are printf formats).
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Kinds of API error: a toolkit failure, or the number of the argument that failed its check.
inline constexpr unsigned kApiFailed = 0;

class SetupApi {
public:
    SetupApi(Toolkit& toolkit, std::string appName);

    void CreateDir(const std::string& dir, unsigned mode);
    void AddSectionFilesToCopyList(const std::string& section, const std::string& source,
                                   const std::string& destination);
    // Copies what is queued; a file that cannot be copied is an API error "Failed", so a broken
    // copy never ends in the closing dialog of a finished installation.
    void CopyFilesInCopyList();
    void ShowProgmanGroup(const std::string& group, unsigned showCommand, unsigned mode);
    void CreateProgmanItem(const std::string& group, const std::string& item,
                           const std::string& commandLine, const std::string& other, unsigned mode);
    static std::string MakePath(const std::string& dir, const std::string& file);
    // 0 continue, 1 exit, 2 reactivate, 3 back, from "DLGEVENT".
    int UIStartDlg(const std::string& library, int number, const std::string& procedure,
                   int helpNumber, const std::string& helpProcedure);
    void UIPop(int count);
    // Opens the description; on failure warns "Failed to read %s" and returns false.
    bool ReadInfFile(const std::string& path);

    // A warning box titled with the program name, after a beep; the script goes on.
    void Error(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // The stop box "%s: %s (%s)" (or "%s: %s" without arguments) captioned "ledginst API Error".
    void StfApiErr(unsigned kind, const std::string& api, const std::string& args);
    // "<program name>: <message>" and a line end on standard error, when debugging.
    void DbgOut(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

private:
    [[noreturn]] void fail(unsigned kind, const std::string& api, const std::string& args);

    Toolkit& toolkit_;
    std::string appName_;
};

}  // namespace ledgerly::setup
