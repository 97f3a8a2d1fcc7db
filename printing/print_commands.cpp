#include "printing/print_commands.h"

namespace printing {

QString directive::closingTag(const QString& openingTag) {
    return keyword::kDirectiveStart + QLatin1Char('/') + openingTag.mid(keyword::kDirectiveStart.size());
}

QString directive::line(const QString& openingTag, const QString& value) {
    return openingTag + value + closingTag(openingTag);
}

} // namespace printing
