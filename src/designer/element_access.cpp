/*
 * Adapts the engine's element and page access to the property dialogs' ElementAccess interface,
 * turning every value the engine answers into text. Element reads and writes go to an attribute or
 * a property by kind. Collection reads walk the items by index and give up as a whole on the first
 * missing item or text. Page reads fetch all page properties at once and keep them in values_; a
 * write drops that copy, so the next read fetches again.
 */
#include "designer/element_access.h"

#include <cmath>

QString engineValueText(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers go through qint64 so they print without an exponent: 1234567.0 gives
        // "1234567", where QString::number(double) would give "1.23457e+06". The 1e15 bound keeps
        // the cast in range; fractions and infinities take the general form.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d);
    }
    default:
        return value.toString();
    }
}

std::optional<QString> EngineElementAccess::read(const QString& name, Kind kind)
{
    if (kind == Kind::Attribute) return elements_.attribute(element_, name);
    const auto v = elements_.property(element_, name);
    // An absent property is nullopt, while a present but null value becomes empty text.
    if (!v) return std::nullopt;
    return engineValueText(*v);
}

bool EngineElementAccess::write(const QString& name, const QVariant& value, Kind kind)
{
    if (kind == Kind::Attribute) return elements_.setAttribute(element_, name, value.toString());
    return elements_.setProperty(element_, name, value);
}

std::optional<QStringList> EngineElementAccess::readItems(const QString& collection, const QString& name)
{
    const auto n = elements_.count(element_, collection);
    // No count means the collection could not be read at all.
    if (!n) return std::nullopt;
    QStringList out;
    for (int i = 0; i < *n; ++i) {
        const auto item = elements_.item(element_, collection, i);
        // One unreadable item discards every item read so far.
        if (!item || item->isNull()) return std::nullopt;
        const auto text = elements_.text(*item, name);
        if (!text) return std::nullopt;
        out.append(*text);
    }
    return out;
}

bool EngineElementAccess::writeItem(const QString& collection, int index, const QString& name, const QVariant& value)
{
    const auto item = elements_.item(element_, collection, index);
    if (!item || item->isNull()) return false;
    return elements_.setProperty(*item, name, value);
}

std::optional<QString> EnginePageAccess::read(const QString& name, Kind)
{
    // A failed fetch leaves values_ empty, so the next read tries again.
    if (!values_) values_ = elements_.pageProperties();
    if (!values_ || !values_->contains(name)) return std::nullopt;
    return engineValueText(values_->value(name));
}

bool EnginePageAccess::write(const QString& name, const QVariant& value, Kind)
{
    // Dropped before writing, so even after a failed write the next read sees the page afresh.
    values_.reset();
    return elements_.setPageProperty(name, value.toString());
}
