/*
 * Checks the JSON text that JsonValue, JsonObject and JsonArray produce. One test compares the
 * bytes with literals, one parses the text with Qt and compares it with toQJsonValue(), and one
 * covers key order, replacement and lookup in an object.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <limits>

#include "model/json/json_value.h"

namespace {

// The text is wrapped in an array so that a bare scalar such as 0.1 can be parsed as a document
// too. If parsing fails, the test is marked failed but goes on with an undefined value.
QJsonValue parseValue(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]", &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.constData();
    return document.array().at(0);
}

TEST(JsonValue, ScalarsAreWrittenExactly) {
    // NaN and infinity have no JSON form, so null is expected, while a null QString gives an empty
    // string. The lone surrogate U+D800 cannot be encoded as UTF-8 and must come out as an escape.
    const struct {
        JsonValue value;
        QByteArray text;
    } cases[] = {
        {JsonValue(), "null"},
        {JsonValue(std::optional<qint64>()), "null"},
        {JsonValue(true), "true"},
        {JsonValue(false), "false"},
        {JsonValue(0), "0"},
        {JsonValue(std::numeric_limits<qint64>::max()), "9223372036854775807"},
        {JsonValue(std::numeric_limits<qint64>::min()), "-9223372036854775808"},
        {JsonValue(0.1), "0.1"},
        {JsonValue(-2.5e-300), "-2.5e-300"},
        {JsonValue(qQNaN()), "null"},
        {JsonValue(qInf()), "null"},
        {JsonValue(QString()), "\"\""},
        {JsonValue(QStringLiteral("a\"\\/\b\f\n\r\t\x01\x1f")),
         "\"a\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f\""},
        {JsonValue(QStringLiteral("é😀ی")), "\"\xC3\xA9\xF0\x9F\x98\x80\xDB\x8C\""},
        {JsonValue(QString(QChar(0xD800))), "\"\\ud800\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.serialize(), c.text) << c.text.constData();
}

TEST(JsonValue, ParsedTextEqualsTheQtValue) {
    JsonObject inner{{QStringLiteral("z"), 1}, {QStringLiteral("a"), JsonArray{1, "x", nullptr}}};
    // 9007199254740993 is 2^53 + 1; passing through a double would turn it into 9007199254740992.
    const JsonValue values[] = {
        JsonValue(std::numeric_limits<qint64>::max()),
        JsonValue(std::numeric_limits<qint64>::min()),
        JsonValue(9007199254740993LL),
        JsonValue(0.1),
        JsonValue(1e300),
        JsonValue(-0.000123456789012345),
        JsonValue(QStringLiteral("کتاب \"x\"\n\t\\ 😀")),
        JsonValue(inner),
        JsonValue(JsonArray{}),
        JsonValue(JsonObject{}),
    };
    for (const JsonValue& value : values) {
        const QJsonValue parsed = parseValue(value.serialize());
        EXPECT_EQ(parsed, value.toQJsonValue()) << value.serialize().constData();
    }
}

TEST(JsonValue, ObjectsKeepInsertionOrderAndReplaceInPlace) {
    JsonObject object{{QStringLiteral("z"), 1}, {QStringLiteral("a"), 2}};
    object.insert(QStringLiteral("m"), 3);
    // The second "z" takes over the first one's place instead of moving behind "m". Order is
    // checked on serialize() because QJsonObject sorts its keys.
    object.insert(QStringLiteral("z"), "again");
    EXPECT_EQ(object.serialize(), QByteArray(R"({"z":"again","a":2,"m":3})"));
    ASSERT_NE(object.find(u"a"), nullptr);
    EXPECT_EQ(object.find(u"a")->toInteger(), 2);
    EXPECT_EQ(object.find(u"missing"), nullptr);
    EXPECT_EQ(object.toQJsonObject().value(QStringLiteral("z")).toString(),
              QStringLiteral("again"));
}

}  // namespace
