#pragma once
// The setup script: welcome, destination, copying, the desktop menu folder, closing dialog.
#include <QStringList>
#include <string>

#include "installer/setup_api.h"
#include "installer/single_instance.h"

namespace ledgerly::setup {

class Toolkit;

inline constexpr const char* szAppName = "Ledgerly";
inline constexpr const char* szCaption = "Ledgerly Setup";
inline constexpr const char* szProgmanGroup = "Ledgerly 1.0";

class SetupScript {
public:
    explicit SetupScript(Toolkit& toolkit);

    // Runs the whole script with the command line (arguments after the program name); the
    // installer's exit code: 1 when another installer runs or setup could not start, else 0.
    int WinMain(const QStringList& args);

    // The default destination: "ledgerly" in the user's home folder.
    static std::string defaultDestination();

private:
    void AskQuit();
    void Install();

    Toolkit& toolkit_;
    SetupApi api_;
    SingleInstance instance_;
    std::string szDest;
    int Err = kErrFinished;
};

}  // namespace ledgerly::setup
