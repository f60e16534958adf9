#pragma once

#include "database/abstract/base_database.h"
#include "model/download_intent.h"

// Downloads whose store steps have begun and not yet ended, in box "download_journal"
// (see CategoryDownloadCommit). Empty whenever no download is being stored.
class DownloadJournalDatabase : public BaseDatabase<DownloadIntent> {
  public:
    DownloadJournalDatabase() : BaseDatabase(QStringLiteral("download_journal")) {}
};
