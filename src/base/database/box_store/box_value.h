#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <concepts>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "database/box_store/box_record.h"

namespace box_store {

class BoxValue;

using BoxList = std::vector<BoxValue>;
// A map keeps its entries in the order they were written: key first, value second.
using BoxMapEntry = std::pair<BoxValue, BoxValue>;
using BoxMap = std::vector<BoxMapEntry>;

// `record` as a record of type R, or null when it is not one (or null).
template <class R>
std::shared_ptr<R> recordAs(std::shared_ptr<BoxRecord>&& record) {
    if (!record) {
        return nullptr;
    }
    // Most records asked for are of exactly the type asked: no search of the hierarchy.
    const BoxRecord& object = *record;
    return typeid(object) == typeid(R) ? std::static_pointer_cast<R>(std::move(record))
                                       : std::dynamic_pointer_cast<R>(std::move(record));
}

// A value stored under a key: one of the plaintext value kinds of the box format, or a record
// of a registered record type. Copies are cheap for strings (implicitly shared) and records
// (shared); lists and maps copy their elements.
class BoxValue {
  public:
    // In the order of Data's alternatives.
    enum class Kind : std::uint8_t {
        Null,
        Integer,
        Double,
        Bool,
        String,
        ByteList,
        IntegerList,
        DoubleList,
        BoolList,
        StringList,
        MixedList,
        Map,
        Record,
    };
    using Data = std::variant<std::monostate, std::int64_t, double, bool, QString, QByteArray,
                              std::vector<std::int64_t>, std::vector<double>, std::vector<bool>,
                              QStringList, BoxList, BoxMap, std::shared_ptr<BoxRecord>>;

    BoxValue();
    BoxValue(std::nullptr_t);
    template <std::integral T>
    requires(!std::same_as<T, bool>) BoxValue(T value) : data_(static_cast<std::int64_t>(value)) {}
    BoxValue(double value);
    BoxValue(bool value);
    BoxValue(QString value);
    BoxValue(const char* utf8);
    BoxValue(QByteArray bytes);
    BoxValue(std::vector<std::int64_t> list);
    BoxValue(std::vector<double> list);
    BoxValue(std::vector<bool> list);
    BoxValue(QStringList list);
    BoxValue(BoxList list);
    BoxValue(BoxMap map);
    // A null pointer is the null value.
    template <class R>
    requires std::derived_from<R, BoxRecord> BoxValue(std::shared_ptr<R> record) {
        if (record) {
            data_ = std::shared_ptr<BoxRecord>(std::move(record));
        }
    }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    const Data& data() const { return data_; }

    // The value when it is of kind T (one of Data's alternatives), else null.
    template <class T>
    const T* get() const {
        return std::get_if<T>(&data_);
    }
    // The record when the value is a record of type R, else null.
    template <class R>
    std::shared_ptr<R> record() const& {
        const auto* r = std::get_if<std::shared_ptr<BoxRecord>>(&data_);
        return r ? recordAs<R>(std::shared_ptr<BoxRecord>(*r)) : nullptr;
    }
    // The same from a value about to go: the record's count is handed over, not counted up
    // and down again (records nested in a hundred thousand words are shared by all of them).
    template <class R>
    std::shared_ptr<R> record() && {
        auto* r = std::get_if<std::shared_ptr<BoxRecord>>(&data_);
        return r ? recordAs<R>(std::move(*r)) : nullptr;
    }

    // Values of the same kind with equal contents; records are equal when they are the same
    // object.
    friend bool operator==(const BoxValue& a, const BoxValue& b);

  private:
    Data data_;
};

inline BoxValue::BoxValue() = default;
inline BoxValue::BoxValue(std::nullptr_t) {}
inline BoxValue::BoxValue(double value) : data_(value) {}
inline BoxValue::BoxValue(bool value) : data_(value) {}
inline BoxValue::BoxValue(QString value) : data_(std::move(value)) {}
inline BoxValue::BoxValue(const char* utf8) : data_(QString::fromUtf8(utf8)) {}
inline BoxValue::BoxValue(QByteArray bytes) : data_(std::move(bytes)) {}
inline BoxValue::BoxValue(std::vector<std::int64_t> list) : data_(std::move(list)) {}
inline BoxValue::BoxValue(std::vector<double> list) : data_(std::move(list)) {}
inline BoxValue::BoxValue(std::vector<bool> list) : data_(std::move(list)) {}
inline BoxValue::BoxValue(QStringList list) : data_(std::move(list)) {}

static_assert(std::variant_size_v<BoxValue::Data> == 13);

}  // namespace box_store
