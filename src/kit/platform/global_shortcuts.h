#pragma once

#include <QKeySequence>
#include <QObject>
#include <map>
#include <memory>

// Keys that reach this program while any program has the keyboard: a key grab on the X11
// root window, RegisterHotKey on Windows. Where the desktop lets no program do that (Wayland),
// nothing is taken and isAvailable() says so.
class GlobalShortcuts : public QObject {
    Q_OBJECT
  public:
    enum class Slot {
        lookup,  // look up the copied text
        watch,   // switch watching the clipboard
        escape,  // closes the look-up window while it shows (a plain Escape)
    };
    enum class Outcome {
        set,          // the keys are this program's now (or none, for empty keys)
        taken,        // another program holds them
        invalid,      // not keys a shortcut can be
        unavailable,  // this desktop gives no program keys of its own
    };

    explicit GlobalShortcuts(QObject* parent = nullptr);
    ~GlobalShortcuts() override;

    static bool isAvailable();
    // Whether `keys` can be the lookup or watch shortcut: exactly one key, held with Ctrl, Alt
    // or the Windows key (Shift may come too), and one the platform can name.
    static bool isValid(const QKeySequence& keys);

    // Takes `keys` for `slot`, letting go of the keys it had. Empty keys only let go. When the
    // new keys cannot be taken the old ones stay.
    Outcome set(Slot slot, const QKeySequence& keys);
    QKeySequence keys(Slot slot) const;

  Q_SIGNALS:
    void activated(GlobalShortcuts::Slot slot);

  private:
    // The platform's half, in global_shortcuts_posix.cpp / global_shortcuts_win.cpp.
    class Platform;
    friend class Platform;

    std::unique_ptr<Platform> platform_;
    std::map<Slot, QKeySequence> keys_;
};
