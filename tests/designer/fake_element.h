#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

#include "designer/element_properties.h"

// An element for the property dialogs' logic: properties and attributes by name, option
// texts, names that fail to read or write, and a log of every write in order:
// "name=value", attributes as "@name=value", items as "options[i].text=value"; numbers
// are written "#n", booleans "?true"/"?false".
class FakeElement : public ElementAccess {
public:
    QHash<QString, QString> properties;
    QHash<QString, QString> attributes;
    QStringList options;
    QSet<QString> unreadable;
    QSet<QString> refused;
    QStringList log;

    std::optional<QString> read(const QString& name, Kind kind) override
    {
        if (unreadable.contains(name)) return std::nullopt;
        return (kind == Kind::Attribute ? attributes : properties).value(name);
    }

    bool write(const QString& name, const QVariant& value, Kind kind) override
    {
        if (refused.contains(name)) return false;
        log.append((kind == Kind::Attribute ? QStringLiteral("@") : QString()) + name + QLatin1Char('=') +
                   shown(value));
        (kind == Kind::Attribute ? attributes : properties).insert(name, value.toString());
        return true;
    }

    std::optional<QStringList> readItems(const QString& collection, const QString&) override
    {
        if (unreadable.contains(collection)) return std::nullopt;
        return options;
    }

    bool writeItem(const QString& collection, int index, const QString& name, const QVariant& value) override
    {
        if (refused.contains(collection) || index >= options.size()) return false;
        log.append(QStringLiteral("%1[%2].%3=%4").arg(collection).arg(index).arg(name, shown(value)));
        options[index] = value.toString();
        return true;
    }

private:
    static QString shown(const QVariant& v)
    {
        if (v.typeId() == QMetaType::Int) return QLatin1Char('#') + v.toString();
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("?true") : QStringLiteral("?false");
        return v.toString();
    }
};
