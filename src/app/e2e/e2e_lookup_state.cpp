/*
 * Gathers the look-up's pop-up, watching state and shortcuts into one JSON object. The label texts
 * are read whether or not the pop-up is visible, so "shown" has to be read with them.
 */
#include "app/e2e/e2e_lookup_state.h"

#include <QLabel>

#include "app/lookup_controller.h"
#include "page/lookup_popup/lookup_popup.h"

namespace E2eLookupState {
namespace {

QString foundName(WordLookup::Found found) {
    switch (found) {
        case WordLookup::Found::name:
            return QStringLiteral("name");
        case WordLookup::Found::filter:
            return QStringLiteral("filter");
        case WordLookup::Found::similar:
            return QStringLiteral("similar");
        // Leaves the switch for the shared return, so a value outside the enumeration also gives
        // "nothing".
        case WordLookup::Found::nothing:
            break;
    }
    return QStringLiteral("nothing");
}

}  // namespace

QJsonObject of(const LookupController& lookup) {
    // Used without a null check: the controller must already have its pop-up.
    const LookupPopup* popup = lookup.popup();
    // "escapeHeld" is true while the escape slot has a key assigned.
    return {
        {"shown", popup->isVisible()},
        {"name", popup->nameLabel()->text()},
        {"description", popup->descriptionLabel()->text()},
        {"category", popup->categoryLabel()->text()},
        {"othersTitle", popup->othersTitle()->text()},
        {"found", foundName(popup->lookup().found)},
        {"nothingShown", popup->nothingLabel()->isVisible()},
        {"watching", lookup.isWatching()},
        {"escapeHeld", !lookup.shortcuts().keys(GlobalShortcuts::Slot::escape).isEmpty()},
        {"lookupKeys", lookup.shortcuts()
                           .keys(GlobalShortcuts::Slot::lookup)
                           .toString(QKeySequence::PortableText)},
    };
}

}  // namespace E2eLookupState
