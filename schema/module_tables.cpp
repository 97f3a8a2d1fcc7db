#include "schema/schema.h"

namespace schema {

const std::vector<Table>& moduleTables() {
    static const std::vector<Table> tables;
    return tables;
}

} // namespace schema
