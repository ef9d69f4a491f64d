#pragma once

#include <QPointer>
#include <QWidget>

// The program's windows are loaded when first used and unloaded when closed; a window
// loaded again is a fresh one whose load event runs again. One loaded instance per window
// class, reached through its class:
//
//   class frmLauncher : public QWidget, public LoadedWindow<frmLauncher> { ... void Form_Load(); };
//   frmLauncher::load().show();
template <class Window> class LoadedWindow {
public:
    // The loaded window, or nullptr.
    static Window* loaded() { return s_window.data(); }

    // The loaded window, loading it (constructor, then Form_Load) when it is not.
    static Window& load()
    {
        if (!s_window) {
            auto* window = new Window();
            s_window = window;
            window->Form_Load();
        }
        return *s_window;
    }

    // Closes and destroys the window. Safe from the window's own handlers: it goes at the
    // next turn of the event loop, but counts as unloaded at once.
    static void unload()
    {
        if (Window* window = s_window.data()) {
            s_window.clear();
            window->hide();
            window->deleteLater();
        }
    }

private:
    static inline QPointer<Window> s_window;
};
