#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>

// How well a control's painted text reads: WCAG relative luminance and contrast ratio.
namespace testkit {

inline double luminance(QRgb rgb) {
    const auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

inline double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text painted in an image: the commonest colour there is the background,
// the colour farthest from it the text. 0 for an empty image.
inline double paintedContrast(const QImage& painted) {
    const QImage image = painted.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.empty())
        return 0;
    const QRgb back = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first;
    double best = 1;
    for (const auto& [colour, n] : counts)
        best = std::max(best, contrast(colour, back));
    return best;
}

// The same of the text painted in a part of a widget.
inline double paintedContrast(QWidget& widget, const QRect& part) {
    return paintedContrast(widget.grab(part).toImage());
}

// Where a control paints its caption: a check box or an option button past its indicator, a
// push button inside its bevel.
inline QRect captionPart(const QWidget& control) {
    if (control.inherits("QPushButton"))
        return control.rect().adjusted(4, 4, -4, -4);
    const QStyle* style = control.style();
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control);
    return control.rect().adjusted(indicator, 0, 0, 0);
}

} // namespace testkit
