#pragma once

#include <QString>

namespace box_store {
class BoxStore;
class Box;
}  // namespace box_store

// The program's one box store, over the databases folder, with the stored
// record layouts registered and the deployment's cipher key.
namespace Boxes {

box_store::BoxStore& store();
const QString& cipherKey();

// Sets the store's home and cipher key and registers the record layouts.
// Until it runs, store() has no layouts and no box can be opened.
void setUp(const QString& home, const QString& cipherKey);

// Drops the store (closing every open box). Tests use it between cases.
void tearDown();

}  // namespace Boxes
