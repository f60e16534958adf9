#pragma once

#include <QCoroTask>

#include "core/cubit.h"
#include "page/about_us_page/about_us_state.h"

class SettingsDatabase;
class SettingsRepository;

// The about-us text and picture: asked from the service on every opening and
// kept locally; the kept copy stands in when the service cannot be reached.
class AboutUsCubit : public Cubit<AboutUsState> {
    Q_OBJECT
  public:
    AboutUsCubit(SettingsRepository& repository, SettingsDatabase& store,
                 QObject* parent = nullptr);

    QCoro::Task<void> onInitState();

  private:
    // Stores the service's answer; a failure is shown and the text stays.
    void keep(const Settings& settings);
    // The kept copy, when there is one and it can be read.
    std::optional<Settings> stored();

    SettingsRepository& repository_;
    SettingsDatabase& store_;
};
