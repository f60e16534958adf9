// Reads arbitrary bytes as one service answer with the reader its repository uses
// (ApiCall::readList or ApiCall::readObject). A refused answer throws JsonReadError;
// anything else thrown, a crash or a sanitizer report is a fault. What is read must
// survive the records' own writer: written back with toJson() and read again, it gives
// the same records, written the same way.
#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "api_service/api_call.h"
#include "model/json/json_read_error.h"
#include "model/json/json_value.h"

namespace answer_fuzz {

template <class Record>
QByteArray written(const QList<Record>& records) {
    JsonArray array;
    for (const Record& record : records)
        array.append(record.toJson());
    return array.serialize();
}

template <class Record>
QByteArray written(const Record& record) {
    return record.toJson().serialize();
}

template <class Answer>
int readAnswer(const std::uint8_t* data, std::size_t size, Answer (*read)(const QByteArray&)) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<Answer> answer;
    try {
        answer = read(text);
    } catch (const JsonReadError&) {
        return 0;
    }
    const QByteArray once = written(*answer);
    std::optional<Answer> again;
    try {
        again = read(once);
    } catch (const JsonReadError&) {
        // The writer wrote what the reader refuses.
        std::abort();
    }
    if (written(*again) != once)
        std::abort();
    return 0;
}

}  // namespace answer_fuzz
