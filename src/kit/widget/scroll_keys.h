#pragma once

class QScrollBar;

// The reading keys of a page whose text scrolls but takes no Tab stop of its
// own: Up / Down a line, Page Up / Page Down (and Space) a page, Home / End to
// either end. Answers whether `key` was one of them.
bool scrollWithKey(QScrollBar* bar, int key);
