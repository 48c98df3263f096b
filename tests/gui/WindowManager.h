#pragma once
// A window manager on the test display, for the tests of where windows open.
namespace vrtest {

// openbox managing the test display while the object lives: windows placed by the program land
// elsewhere under a window manager than on a bare X server. Running() is false when it could not
// be started (not installed, or another manager holds the display).
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool Running() const { return m_pid > 0; }

private:
    int m_pid = 0;
};

// Whether some window manager has announced itself on the test display.
bool WindowManagerAnnounced();

} // namespace vrtest
