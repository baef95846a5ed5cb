#pragma once
// CMainFrame: the program's main window. It restores its placement from "WindowPos" at start-up
// and writes it back, always, when it is closed.
#include <functional>

#include "app/window_placement.h"
#include "platform/main_frame.h"

namespace ledgerly {

class ProfileFile;

class CMainFrame : public MainFrame {
    Q_OBJECT
public:
    CMainFrame(const ResourceSet& resources, ProfileFile& profile, QWidget* parent = nullptr);

    // Shows the frame at the stored placement (or the default place when there is none) with
    // the requested show command (1 normal, 2 minimized, 3 maximized).
    void restorePlacement(unsigned requestedShow);
    WindowPlacement currentPlacement() const;

    // Run when the frame closes, after the placement is written (closes the engine's tables).
    std::function<void()> onCloseTables;
    // Run after the frame agreed to close (ends the program's event loop).
    std::function<void()> onFrameClosed;

protected:
    void onClosing() override;
    void onClosed() override;

private:
    ProfileFile& profile_;
};

}  // namespace ledgerly
