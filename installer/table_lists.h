#pragma once

#include <QStringList>

namespace installer {

// The working tables dropped and created anew on every run, in this order.
const QStringList& tablasTemporales();
// The tables whose text columns get their empty-text rule, in this order.
const QStringList& tablasCadenaVacia();

} // namespace installer
