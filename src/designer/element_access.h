#pragma once

#include <QVariantMap>

#include <optional>

#include "designer/element_properties.h"
#include "designer/engine_elements.h"

// One element of the Browser view's page for the property dialogs.
class EngineElementAccess : public ElementAccess {
public:
    EngineElementAccess(EngineElements& elements, ElementHandle element) : elements_(elements), element_(element) {}

    std::optional<QString> read(const QString& name, Kind kind) override;
    bool write(const QString& name, const QVariant& value, Kind kind) override;
    std::optional<QStringList> readItems(const QString& collection, const QString& name) override;
    bool writeItem(const QString& collection, int index, const QString& name, const QVariant& value) override;

private:
    EngineElements& elements_;
    ElementHandle element_;
};

// The page's own values for the page properties dialog: "title", the document colours,
// the body's "background" and margins ("leftmargin", ...) and the counts ("links", ...).
// Attributes and properties are one here. Reads come from one look at the page, taken
// again after a write.
class EnginePageAccess : public ElementAccess {
public:
    explicit EnginePageAccess(EngineElements& elements) : elements_(elements) {}

    std::optional<QString> read(const QString& name, Kind kind) override;
    bool write(const QString& name, const QVariant& value, Kind kind) override;
    std::optional<QStringList> readItems(const QString&, const QString&) override { return std::nullopt; }
    bool writeItem(const QString&, int, const QString&, const QVariant&) override { return false; }

private:
    EngineElements& elements_;
    std::optional<QVariantMap> values_;
};

// The text of a value the engine answered: numbers without a fraction as integers,
// booleans as "true"/"false", a missing value empty.
QString engineValueText(const QVariant& value);
