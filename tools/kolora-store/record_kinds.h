#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <span>

#include "model/json/json_value.h"

namespace box_store {
class BoxRecord;
}

// One line of import input: its number in the input (from 1) and its text.
struct InputLine {
    int number = 0;
    QByteArray text;
};

// What kolora-store knows of one stored record type: its name, its JSON form and how to store
// records read from their JSON form.
struct RecordKind {
    int typeId;
    const char* name;
    // The record's JSON form; the record must be of this kind.
    JsonValue (*toJson)(const box_store::BoxRecord& record);
    // Reads every line as a record of this kind (throwing ToolError with the line number for
    // the first bad one, before anything is stored), then stores all of them with one add-all
    // in the named box, numbering them as the record stores do. Answers how many were stored.
    qsizetype (*importLines)(const QString& boxName, std::span<const InputLine> lines);
};

// Every stored record type, in type id order.
std::span<const RecordKind> recordKinds();
const RecordKind* recordKindById(int typeId);
// By name, ignoring case ("dictionary" is Dictionary).
const RecordKind* recordKindByName(const QString& name);
// The names, comma-separated, for messages.
QString recordKindNames();
