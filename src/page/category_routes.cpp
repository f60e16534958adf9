#include "page/category_routes.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/navigator.h"
#include "app/page.h"
#include "app/theme.h"
#include "page/sub_categories_page/sub_categories_page.h"
#include "widget/app_bars/app_bars.h"

namespace {

// WORD LIST PLACEHOLDER: stands in for the word list screen until it exists.
// The word list work replaces this class and its one use in openCategory().
class WordListPlaceholderPage : public Page {
  public:
    explicit WordListPlaceholderPage(const Category& category) {
        setLayoutDirection(Qt::RightToLeft);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new AppBarSimpleBackButton(this));
        auto* title = new QLabel(category.title.value_or(QString()), this);
        title->setObjectName(QStringLiteral("wordListPlaceholderTitle"));
        title->setAlignment(Qt::AlignCenter);
        title->setFont(Theme::titleMedium());
        layout->addWidget(title, 1);
    }
};

}  // namespace

void openCategory(const Category& category) {
    Navigator* navigator = Navigator::instance();
    if (!navigator) {
        return;
    }
    if (category.hasChild.value_or(false)) {
        navigator->push(new SubCategoriesPage(category));
    } else {
        navigator->push(new WordListPlaceholderPage(category));  // the word list
    }
}
