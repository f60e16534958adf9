/*
 * Renders a box value as one line of text by switching on its kind. Scalars are formatted
 * directly, while lists and maps go through one joining helper that applies a formatter to each
 * element. Mixed lists and maps use valueText itself as that formatter, so nested values recurse
 * as deep as the data goes.
 */
#include "value_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>
#include <typeinfo>

#include "database/box_store/box_record.h"

using box_store::BoxValue;

namespace {
QString quoted(const QString& s) {
    // QJsonDocument escapes like JSON does; strip the array brackets around it.
    const QByteArray json = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    // The brackets are one byte each, so the text a"b is serialized as ["a\"b"] and comes back as
    // "a\"b", with its surrounding quotes kept.
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}
template <class List, class F>
QString joined(const List& list, F each) {
    QStringList parts;
    for (const auto& element : list) {
        parts.append(each(element));
    }
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
}  // namespace

QString valueText(const BoxValue& value) {
    using Kind = BoxValue::Kind;
    switch (value.kind()) {
        case Kind::Null:
            return QStringLiteral("null");
        case Kind::Integer:
            return QString::number(*value.get<std::int64_t>());
        case Kind::Double:
            // Seventeen significant digits let a finite double be read back exactly, so 0.1 prints
            // as 0.10000000000000001. A whole number such as 2.0 prints as 2, just like an
            // integer.
            return QString::number(*value.get<double>(), 'g', 17);
        case Kind::Bool:
            return *value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        case Kind::String:
            return quoted(*value.get<QString>());
        case Kind::ByteList:
            return QStringLiteral("bytes:") + QString::fromLatin1(value.get<QByteArray>()->toHex());
        case Kind::IntegerList:
            return joined(*value.get<std::vector<std::int64_t>>(),
                          [](std::int64_t i) { return QString::number(i); });
        case Kind::DoubleList:
            return joined(*value.get<std::vector<double>>(),
                          [](double d) { return QString::number(d, 'g', 17); });
        case Kind::BoolList:
            return joined(*value.get<std::vector<bool>>(), [](bool b) {
                return b ? QStringLiteral("true") : QStringLiteral("false");
            });
        case Kind::StringList:
            return joined(*value.get<QStringList>(), quoted);
        case Kind::MixedList:
            return joined(*value.get<box_store::BoxList>(), valueText);
        case Kind::Map:
            // The joined text [1:"a",2:"b"] loses one character at each end and gains braces,
            // giving {1:"a",2:"b"}; an empty map goes from [] to {}. Keys keep their own form, so
            // integer keys stay unquoted.
            return QLatin1Char('{') +
                   joined(*value.get<box_store::BoxMap>(),
                          [](const box_store::BoxMapEntry& e) {
                              return valueText(e.first) + QLatin1Char(':') + valueText(e.second);
                          })
                       .mid(1)
                       .chopped(1) +
                   QLatin1Char('}');
        case Kind::Record: {
            // One star is for the result of get, the other for the shared_ptr, so the record
            // pointer must not be null here.
            const auto& record = **value.get<std::shared_ptr<box_store::BoxRecord>>();
            return QStringLiteral("<record %1>").arg(QString::fromLatin1(typeid(record).name()));
        }
    }
    return {};
}
