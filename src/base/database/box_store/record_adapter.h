#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "database/box_store/box_record.h"

namespace box_store {

class ValueReader;
class ValueWriter;

// Writes and reads the payload of one record type. The box store writes the type byte
// (type id + 32) before write() and has consumed it before read(). A payload is made of
// plaintext values and raw bytes through the writer and reader; nested records go inline
// through ValueWriter::writeRecord and come back from ValueReader::readValue.
class RecordAdapter {
  public:
    virtual ~RecordAdapter() = default;
    // The C++ type this adapter handles (records are matched by their dynamic type).
    virtual std::type_index recordType() const = 0;
    virtual void write(const BoxRecord& record, ValueWriter& out) const = 0;
    // Throws ValueDecodeError (through ValueReader::fail) when the payload does not fit.
    virtual std::shared_ptr<BoxRecord> read(ValueReader& in) const = 0;
    // Checks a payload as read() would read it, for a reading that keeps nothing (the store
    // check): the same bytes consumed, the same failures; false where read() gives no record.
    // By default the record is read and dropped; an adapter may check without making it.
    virtual bool check(ValueReader& in) const { return read(in) != nullptr; }
    // Whether equal records nested in different stored values may come back as one shared
    // object while a box loads: only for records their readers never change.
    virtual bool sharedWhenNested() const { return false; }
};

// Convenience base for an adapter of record type T.
template <class T>
class TypedRecordAdapter : public RecordAdapter {
  public:
    std::type_index recordType() const final { return typeid(T); }
    void write(const BoxRecord& record, ValueWriter& out) const final {
        writeRecord(static_cast<const T&>(record), out);
    }
    std::shared_ptr<BoxRecord> read(ValueReader& in) const final { return readRecord(in); }

  protected:
    virtual void writeRecord(const T& record, ValueWriter& out) const = 0;
    virtual std::shared_ptr<T> readRecord(ValueReader& in) const = 0;
};

}  // namespace box_store
