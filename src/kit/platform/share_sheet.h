#pragma once

#include <QString>

class QWidget;

// Hands one text to the system's share feature.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    // context: a widget of the window that shares (for placing any feedback).
    virtual void shareText(QWidget* context, const QString& text) = 0;
};

// The desktop has no share sheet here: the text goes to the clipboard and a
// notice says so.
class ClipboardShareSheet : public ShareSheet {
  public:
    void shareText(QWidget* context, const QString& text) override;
};
