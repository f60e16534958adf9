/*
 * Shows the dictionary's answer for a copied text in a small window beside the pointer, without
 * taking the focus from the program in use. lookUp() finds the matches, fill() picks the word page
 * or the "nothing" page, and placeBeside() positions the result before it is shown. The positions
 * in lookup_ point into words_, which is held only while the window is open: hideEvent() lets it
 * go. Until it is clicked, the window closes through the outside-click watch; after a click it has
 * the focus, and losing that closes it.
 */
#include "page/lookup_popup/lookup_popup.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "core/store_error.h"
#include "core/user_message.h"
#include "database/word_mark_database.h"
#include "page/common/word_font_size.h"
#include "page/edit_dictionary_page/word_action_icons.h"
#include "platform/outside_click_watch.h"
#include "shell/theme.h"
#include "widget/toasts/toasts.h"
#include "widget/word_copy.h"
#include "words/loaded_words.h"

Q_LOGGING_CATEGORY(lcLookupPopup, "kolora.page.lookup")

namespace {

QLabel* textLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Plain text, so that a "<" or "&" in a word or in the copied text is shown as it is and not
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* actionButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Theme::font(Theme::kIranSans, 14));
    return button;
}

}  // namespace

LookupPopup::LookupPopup(RecentWordsDatabase& recent, MarkedWordsDatabase& marked, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      recent_(recent),
      marked_(marked),
      clickWatch_(new OutsideClickWatch(this)) {
    setObjectName(QStringLiteral("lookupPopup"));
    setAccessibleName(kTitle);
    setWindowTitle(kTitle);
    // This and the WindowDoesNotAcceptFocus flag work together: showing the window leaves the
    // user's own window active. acceptFocus() lifts the flag on a click and hideEvent() sets it
    // again.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setLayoutDirection(Qt::RightToLeft);
    setFixedWidth(kWidth);
    setMaximumHeight(kMostHeight);
    setAutoFillBackground(true);
    // A plain QWidget draws no style-sheet background or border of its own without this; the
    // edge is what sets the window apart from a white page beneath it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral(
            "#lookupPopup { background: white; border: 1px solid #%1; border-radius: 6px; }"
            "QPushButton { padding: 4px 10px; }")
            .arg(QColor::fromRgba(Theme::kPrimaryDark).name().mid(1)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    stack_ = new QStackedLayout;
    layout->addLayout(stack_);
    entry_ = buildEntry();
    nothingPage_ = buildNothing();
    stack_->addWidget(entry_);
    stack_->addWidget(nothingPage_);
    // findChildren() goes through all levels, so this must come after both pages are built. A
    // widget added later would miss the filter, and with it the focus on click and the shortcuts.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }

    connect(clickWatch_, &OutsideClickWatch::pressedOutside, this,
            &LookupPopup::closeOnClickElsewhere);
}

LookupPopup::~LookupPopup() = default;

QWidget* LookupPopup::buildEntry() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    name_ = textLabel(QStringLiteral("lookupName"), page);
    name_->setFont(Theme::font(Theme::kIranSans, 20, QFont::Bold));
    top->addWidget(name_, 1);
    star_ = new QToolButton(page);
    star_->setObjectName(QStringLiteral("lookupStar"));
    star_->setAutoRaise(true);
    star_->setIconSize(QSize(22, 22));
    star_->setCursor(Qt::PointingHandCursor);
    connect(star_, &QToolButton::clicked, this, &LookupPopup::toggleMark);
    top->addWidget(star_, 0, Qt::AlignTop);
    column->addLayout(top);

    category_ = textLabel(QStringLiteral("lookupCategory"), page);
    category_->setFont(Theme::font(Theme::kIranSans, 13));
    category_->setStyleSheet(QStringLiteral("color: #777;"));
    column->addWidget(category_);

    description_ = textLabel(QStringLiteral("lookupDescription"), page);
    description_->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    auto* scroll = new QScrollArea(page);
    scroll->setWidget(description_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(220);
    scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll, 1);

    othersTitle_ = textLabel(QStringLiteral("lookupOthersTitle"), page);
    othersTitle_->setFont(Theme::font(Theme::kIranSans, 13, QFont::Bold));
    column->addWidget(othersTitle_);
    others_ = new QListWidget(page);
    others_->setObjectName(QStringLiteral("lookupOthers"));
    others_->setAccessibleName(kOthersTitle);
    others_->setFont(Theme::font(Theme::kIranSans, 14));
    others_->setMaximumHeight(120);
    // The list leaves out the first match, so row 0 is match 1. Picking a row changes the word
    // shown but not the list, so the rows keep their numbers.
    connect(others_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showMatch(others_->row(item) + 1); });
    connect(others_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showMatch(others_->row(item) + 1); });
    column->addWidget(others_);

    auto* buttons = new QHBoxLayout;
    open_ = actionButton(kOpenWord, QStringLiteral("lookupOpen"), page);
    copy_ = actionButton(kCopy, QStringLiteral("lookupCopy"), page);
    buttons->addWidget(open_);
    buttons->addWidget(copy_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(copy_, &QPushButton::clicked, this, &LookupPopup::copyShown);
    connect(open_, &QPushButton::clicked, this, [this] {
        if (const Dictionary* word = shownWord()) {
            // A copy is needed: hide() runs hideEvent(), which drops words_ and may free the word
            // that the pointer refers to.
            const Dictionary chosen = *word;
            hide();
            Q_EMIT openWordRequested(chosen);
        }
    });
    return page;
}

QWidget* LookupPopup::buildNothing() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    looked_ = textLabel(QStringLiteral("lookupText"), page);
    looked_->setFont(Theme::font(Theme::kIranSans, 18, QFont::Bold));
    column->addWidget(looked_);
    nothing_ = textLabel(QStringLiteral("lookupNothing"), page);
    nothing_->setFont(Theme::font(Theme::kIranSans, 15));
    column->addWidget(nothing_);
    search_ = actionButton(kOpenSearch, QStringLiteral("lookupSearch"), page);
    column->addWidget(search_, 0, Qt::AlignRight);
    column->addStretch(1);
    connect(search_, &QPushButton::clicked, this, [this] {
        // Taken before hide(), so the request carries this text even if something that answers
        // hidden() starts another look-up.
        const QString text = lookup_.text;
        hide();
        Q_EMIT searchRequested(text);
    });
    return page;
}

void LookupPopup::lookUp(std::shared_ptr<const LoadedWords> words, const QString& copied,
                         QPoint pointer) {
    words_ = std::move(words);
    if (words_) {
        // Without loaded words there are no positions, so fill() takes the "nothing" page and
        // words_ is not read.
        lookup_ = WordLookup::find(*words_, copied);
    } else {
        lookup_ = WordLookup();
        lookup_.text = WordLookup::clip(copied);
    }
    // The order counts: placeBeside() needs the size that the new content gives, and the window
    // should be in place before it shows. The watch starts last, for a window already on screen.
    fill();
    placeBeside(pointer);
    show();
    raise();
    clickWatch_->start();
}

void LookupPopup::fill() {
    // No word is shown until showEntry() sets one, so on the "nothing" page the mark and copy
    // shortcuts do nothing.
    shown_ = -1;
    if (lookup_.positions.isEmpty()) {
        // Empty text gets its own sentence and neither the quoted line nor the search button, as
        // there is nothing to search for.
        looked_->setText(lookup_.text.isEmpty() ? QString()
                                                : QStringLiteral("«%1»").arg(lookup_.text));
        looked_->setVisible(!lookup_.text.isEmpty());
        nothing_->setText(lookup_.text.isEmpty() ? kNothingCopied : kNothingFound);
        search_->setVisible(!lookup_.text.isEmpty());
        stack_->setCurrentWidget(nothingPage_);
        // The hidden page's size does not count: the window is only as tall as the sentence.
        entry_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        nothingPage_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setAccessibleDescription(nothing_->text());
        adjustSize();
        return;
    }
    others_->clear();
    // Starts at 1 because the first match fills the page itself; with a single match the list and
    // its title are hidden.
    for (qsizetype i = 1; i < lookup_.positions.size(); ++i) {
        others_->addItem(words_->at(lookup_.positions[i]).name.value_or(QString()));
    }
    const bool similar = lookup_.found == WordLookup::Found::similar;
    othersTitle_->setText(similar ? kSimilarTitle : kOthersTitle);
    others_->setAccessibleName(othersTitle_->text());
    othersTitle_->setVisible(others_->count() > 0);
    if (others_->count() > 0) {
        // As tall as its rows, four at most (the rest scroll).
        const int rows = std::min(others_->count(), 4);
        // Replaces the limit of 120 set in buildEntry(). With seven other matches, rows 20 high
        // and a frame of 1, this is 4 * 20 + 2 = 82.
        others_->setFixedHeight(rows * others_->sizeHintForRow(0) + 2 * others_->frameWidth());
    }
    others_->setVisible(others_->count() > 0);
    stack_->setCurrentWidget(entry_);
    // The sizes are swapped before showEntry(), whose adjustSize() then measures the word page
    // alone.
    nothingPage_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    entry_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    showEntry(lookup_.positions.first());
}

void LookupPopup::showMatch(int index) {
    if (index < 0 || index >= lookup_.positions.size()) {
        return;
    }
    showEntry(lookup_.positions[index]);
}

void LookupPopup::showEntry(qsizetype position) {
    shown_ = position;
    const Dictionary& word = words_->at(position);
    name_->setText(word.name.value_or(QString()));
    // The size is read anew for each word, so a changed setting takes effect without rebuilding
    // the window.
    description_->setFont(Theme::font(Theme::kIranSans, wordFontSizeInUse()));
    description_->setText(word.description.value_or(QString()));
    const QString category =
        word.category && word.category->title ? *word.category->title : QString();
    category_->setText(category);
    category_->setVisible(!category.isEmpty());
    setAccessibleDescription(name_->text());
    updateStar();
    try {
        // Runs for each word put on show, so picking another match from the list records that one
        // too.
        recent_.recordOpened(word);
    } catch (const StoreError& e) {
        // The answer still shows; only the recent list misses it.
        qCWarning(lcLookupPopup) << "the looked-up word was not kept as recent:" << e.message();
    }
    adjustSize();
}

const Dictionary* LookupPopup::shownWord() const {
    // The pointer is good only while words_ is held; callers use it at once or copy the word. It
    // is null on the "nothing" page and after hiding.
    return shown_ >= 0 && words_ ? &words_->at(shown_) : nullptr;
}

void LookupPopup::updateStar() {
    bool marked = false;
    if (const Dictionary* word = shownWord()) {
        try {
            // The store is asked each time and no flag is kept here. If it cannot be read, the
            // star shows as unmarked and the word stays on screen.
            marked = marked_.contains(*word);
        } catch (const StoreError& e) {
            qCWarning(lcLookupPopup) << "the marked words could not be read:" << e.message();
        }
    }
    star_->setIcon(WordActionIcons::star(QColor::fromRgba(Theme::kPrimaryDark), marked));
    star_->setAccessibleName(marked ? kUnmark : kMark);
    star_->setToolTip(star_->accessibleName());
    star_->setChecked(marked);
}

void LookupPopup::toggleMark() {
    const Dictionary* word = shownWord();
    if (!word) {
        return;
    }
    bool marked = false;
    try {
        // toggle() returns the new state, which picks the message. If the store fails, a warning
        // shows and the star keeps its old look.
        marked = marked_.toggle(*word);
    } catch (const StoreError& e) {
        showToastWarning(this, UserMessage::forStoreError(e));
        return;
    }
    updateStar();
    showToastSuccess(this, marked ? kMarked : kUnmarked);
}

void LookupPopup::copyShown() {
    if (const Dictionary* word = shownWord()) {
        copyWord(this, word->name.value_or(QString()), word->description.value_or(QString()));
    }
}

void LookupPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    // The modifiers must be exactly Ctrl: with Shift held as well, the key goes on to the base
    // class.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_D) {
        toggleMark();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C) {
        copyShown();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool LookupPopup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The press is not consumed, so the same click that brings the focus also works the button
        // or row under it.
        acceptFocus();
    } else if (event->type() == QEvent::KeyPress) {
        // Ctrl+C in the list or a label copies the whole word, not only the row's name.
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+C and Ctrl+D are taken before the child sees them; other keys go to the child as
        // usual.
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_C || key->key() == Qt::Key_D)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool LookupPopup::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Reached for presses on the window's own surface; those on its children come through
            // eventFilter().
            acceptFocus();
            break;
        case QEvent::WindowDeactivate:
            // It had the focus (it was clicked) and the user went elsewhere.
            if (isVisible()) {
                hide();
            }
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void LookupPopup::acceptFocus() {
    QWindow* window = windowHandle();
    if (!window || isActiveWindow()) {
        return;
    }
    // The flag must go before the request, as a window marked as not accepting focus would not be
    // activated. Before the first show there is no native window, and nothing is done.
    window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    window->requestActivate();
}

void LookupPopup::closeOnClickElsewhere() {
    // Once clicked it has the focus, and losing it is what closes it.
    if (isVisible() && !isActiveWindow()) {
        hide();
    }
}

void LookupPopup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising. The words are
    // kept then, since the window can come back without a new look-up.
    if (event->spontaneous()) {
        return;
    }
    clickWatch_->stop();
    // The words joined for this look-up are let go with it (some 40 MB for 200,000 words);
    // the next look-up joins them again.
    words_.reset();
    shown_ = -1;
    if (QWindow* window = windowHandle()) {
        // Set again so that the next look-up also opens without taking the focus.
        window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    }
    Q_EMIT hidden();
}

void LookupPopup::placeBeside(QPoint pointer) {
    adjustSize();
    const QSize size = this->size();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) {
        // screenAt() gives null for a point that lies on no screen, such as a gap between two
        // monitors of different sizes.
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size);
    // Right to left: the window opens to the left of the pointer, below it; where there is no
    // room, to the right or above.
    int x = pointer.x() - kPointerGap - size.width();
    // For a width of 300 and a gap of 10 on a screen starting at 0: a pointer at 800 gives 490,
    // which fits. A pointer at 200 gives -110, so the window goes to the right, at 210.
    if (x < area.left()) {
        x = pointer.x() + kPointerGap;
    }
    int y = pointer.y() + kPointerGap;
    if (y + size.height() > area.bottom()) {
        y = pointer.y() - kPointerGap - size.height();
    }
    // Catches the case where neither side has room. The inner std::max keeps the upper bound from
    // falling below the lower one when the window is larger than the screen; it then starts at the
    // left or top edge.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - size.height()));
    move(x, y);
}
