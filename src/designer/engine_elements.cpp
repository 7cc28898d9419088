/*
 * Maps the designer's element and table operations onto named functions of the page script, each
 * run through the engine's synchronous call. Elements cross into the script as handles: toScript
 * sends a page and an id, and fromScript reads page, id and tag back from the script's map. Each
 * method builds its argument list, calls one function and turns the answer into a handle, a bool,
 * a count, a text or a table outcome. An empty optional or false stands for a page that failed or
 * did not answer; lastError passes on the engine's reason.
 */
#include "designer/engine_elements.h"

#include <QHash>

#include "commands/tag_text.h"
#include "designer/designer_text.h"
#include "designer/engine.h"

// Only page and id go to the script; the tag that fromScript reads is never sent back.
QVariantMap EngineElements::toScript(const ElementHandle& element)
{
    return {{QStringLiteral("page"), element.page}, {QStringLiteral("id"), element.id}};
}

// A null or non-map answer converts to an empty map and gives a default handle, so a missing
// element reads as a blank handle rather than an empty optional; a missing id reads as 0.
ElementHandle EngineElements::fromScript(const QVariant& value)
{
    const QVariantMap m = value.toMap();
    ElementHandle h;
    if (m.isEmpty()) return h;
    h.page = m.value(QStringLiteral("page")).toString();
    h.id = m.value(QStringLiteral("id")).toInt();
    h.tag = m.value(QStringLiteral("tag")).toString();
    return h;
}

std::optional<QVariant> EngineElements::call(const QString& function, const QVariantList& args)
{
    return engine_.call(function, args);
}

// Empty only when the page did not answer; an answer naming no element still gives a handle, a
// default one, so callers must check it themselves.
std::optional<ElementHandle> EngineElements::handleCall(const QString& function, const QVariantList& args)
{
    const auto v = call(function, args);
    if (!v) return std::nullopt;
    return fromScript(*v);
}

// False covers both a page that did not answer and a falsy answer; the engine's lastError is the
// only way to tell them apart.
bool EngineElements::boolCall(const QString& function, const QVariantList& args)
{
    const auto v = call(function, args);
    return v && v->toBool();
}

QString EngineElements::lastError() const
{
    return engine_.lastError();
}

std::optional<EngineElements::Selection> EngineElements::selection()
{
    const auto v = call(QStringLiteral("elSelection"));
    if (!v) return std::nullopt;
    const QVariantMap m = v->toMap();
    return Selection{m.value(QStringLiteral("type")).toString(), fromScript(m.value(QStringLiteral("element"))),
                     m.value(QStringLiteral("text")).toString()};
}

// The outer HTML first loses our border style and then has its whitespace flattened, so design
// aids never reach the text that is compared or shown.
std::optional<EngineElements::Found> EngineElements::findAroundSelection(const QString& tag)
{
    const auto v = call(QStringLiteral("elFind"), {tag});
    if (!v) return std::nullopt;
    const QVariantMap m = v->toMap();
    Found found;
    found.type = m.value(QStringLiteral("type")).toString();
    found.element = fromScript(m.value(QStringLiteral("element")));
    found.outerHtml =
        FlattenWhitespace(designer::StripBorderStyleFromSource(m.value(QStringLiteral("outerHTML")).toString()));
    // Carriage returns and tabs are dropped and line breaks become spaces before trimming:
    // "\tA\r\nB\n" becomes "A\nB\n", then "A B ", then "A B".
    QString text = m.value(QStringLiteral("innerText")).toString();
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\t')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    found.text = text.trimmed();
    return found;
}

// Each entry of the answer becomes a handle; an answer that is not a list gives an empty list, not
// an empty optional.
std::optional<QList<ElementHandle>> EngineElements::chain(const ElementHandle& element, const QString& stopTag,
                                                          int max)
{
    const auto v = call(QStringLiteral("elChain"), {toScript(element), stopTag, max});
    if (!v) return std::nullopt;
    QList<ElementHandle> out;
    for (const QVariant& h : v->toList()) out.append(fromScript(h));
    return out;
}

bool EngineElements::unwrap(const ElementHandle& element)
{
    return boolCall(QStringLiteral("elUnwrap"), {toScript(element)});
}

// The selection info is read first; if the page does not answer that, false comes back and
// elStripFormatting is never called.
bool EngineElements::stripFormattingAtSelection()
{
    const auto info = engine_.selectionInfo();
    if (!info) return false;
    // The span kind is chosen from the first tag of the selection's HTML, lowercased: for "<SPAN
    // style=x>a</SPAN>" it contains "<span" and is true, for "<B>a</B>" it is false.
    const bool spanKind = FirstTag(info->html).trimmed().toLower().contains(QLatin1String("<span"));
    return boolCall(QStringLiteral("elStripFormatting"), {spanKind});
}

bool EngineElements::insertTextBeside(const ElementHandle& element, bool after, const QString& text)
{
    return boolCall(QStringLiteral("elInsertTextBeside"), {toScript(element), after, text});
}

std::optional<ElementHandle> EngineElements::activeElement()
{
    return handleCall(QStringLiteral("elActive"), {});
}

std::optional<ElementHandle> EngineElements::body()
{
    return handleCall(QStringLiteral("elBody"), {});
}

std::optional<ElementHandle> EngineElements::parent(const ElementHandle& element)
{
    return handleCall(QStringLiteral("elParent"), {toScript(element)});
}

std::optional<ElementHandle> EngineElements::enclosing(const ElementHandle& element, const QString& tag)
{
    return handleCall(QStringLiteral("elEnclosing"), {toScript(element), tag});
}

// Only innerHTML and outerHTML are stripped, and the name must match exactly; every other property
// comes back as the script gave it.
std::optional<QVariant> EngineElements::property(const ElementHandle& element, const QString& name)
{
    auto v = call(QStringLiteral("elGet"), {toScript(element), name});
    // Our design aids inside an element are no part of its HTML.
    if (v && (name == QLatin1String("innerHTML") || name == QLatin1String("outerHTML")))
        *v = designer::StripBorderStyleFromSource(v->toString());
    return v;
}

// A null value reads as an empty string, so an absent property looks like an empty one; only a
// page that does not answer gives an empty optional.
std::optional<QString> EngineElements::text(const ElementHandle& element, const QString& name)
{
    const auto v = property(element, name);
    if (!v) return std::nullopt;
    return v->isNull() ? QString() : v->toString();
}

bool EngineElements::setProperty(const ElementHandle& element, const QString& name, const QVariant& value)
{
    return boolCall(QStringLiteral("elSet"), {toScript(element), name, value});
}

// As with text, a null attribute reads as an empty string.
std::optional<QString> EngineElements::attribute(const ElementHandle& element, const QString& name)
{
    const auto v = call(QStringLiteral("elGetAttribute"), {toScript(element), name});
    if (!v) return std::nullopt;
    return v->isNull() ? QString() : v->toString();
}

bool EngineElements::setAttribute(const ElementHandle& element, const QString& name, const QString& value)
{
    return boolCall(QStringLiteral("elSetAttribute"), {toScript(element), name, value});
}

// An answer that is not a number reads as 0 through toInt.
std::optional<int> EngineElements::count(const ElementHandle& element, const QString& collection)
{
    const auto v = call(QStringLiteral("elCount"), {toScript(element), collection});
    if (!v) return std::nullopt;
    return v->toInt();
}

std::optional<ElementHandle> EngineElements::item(const ElementHandle& element, const QString& collection, int index)
{
    return handleCall(QStringLiteral("elItem"), {toScript(element), collection, index});
}

std::optional<ElementHandle> EngineElements::insertRow(const ElementHandle& table, int index)
{
    return handleCall(QStringLiteral("elInsertRow"), {toScript(table), index});
}

std::optional<ElementHandle> EngineElements::insertCell(const ElementHandle& row, int index)
{
    return handleCall(QStringLiteral("elInsertCell"), {toScript(row), index});
}

bool EngineElements::deleteRow(const ElementHandle& table, int index)
{
    return boolCall(QStringLiteral("elDeleteRow"), {toScript(table), index});
}

bool EngineElements::deleteCell(const ElementHandle& row, int index)
{
    return boolCall(QStringLiteral("elDeleteCell"), {toScript(row), index});
}

bool EngineElements::remove(const ElementHandle& element)
{
    return boolCall(QStringLiteral("elRemove"), {toScript(element)});
}

bool EngineElements::select(const ElementHandle& element)
{
    return boolCall(QStringLiteral("elSelect"), {toScript(element)});
}

// The optional keeps a page that did not answer apart from a handle whose element is gone (false).
std::optional<bool> EngineElements::alive(const ElementHandle& element)
{
    const auto v = call(QStringLiteral("elAlive"), {toScript(element)});
    if (!v) return std::nullopt;
    return v->toBool();
}

bool EngineElements::releaseAll()
{
    return boolCall(QStringLiteral("elRelease"), {});
}

// An answer that is not a map gives an empty map, not an empty optional.
std::optional<QVariantMap> EngineElements::pageProperties()
{
    const auto v = call(QStringLiteral("pageProperties"));
    if (!v) return std::nullopt;
    return v->toMap();
}

bool EngineElements::setPageProperty(const QString& name, const QString& value)
{
    return boolCall(QStringLiteral("setPageProperty"), {name, value});
}

std::optional<int> EngineElements::documentCount(const QString& collection)
{
    const auto v = call(QStringLiteral("documentCount"), {collection});
    if (!v) return std::nullopt;
    return v->toInt();
}

// The script answers with a word that this table turns into an outcome, built once on first use; a
// word not in the table, or no answer at all, is Failed. For example "twocells" gives TooFewCells.
EngineElements::TableOutcome EngineElements::tableCall(const QString& function, const QVariantList& args)
{
    static const QHash<QString, TableOutcome> outcomes = {
        {QStringLiteral("done"), TableOutcome::Done},          {QStringLiteral("nothing"), TableOutcome::Nothing},
        {QStringLiteral("notable"), TableOutcome::NoTable},    {QStringLiteral("norow"), TableOutcome::NoRow},
        {QStringLiteral("nocell"), TableOutcome::NoCell},      {QStringLiteral("notcell"), TableOutcome::NotACell},
        {QStringLiteral("acrossrows"), TableOutcome::AcrossRows},
        {QStringLiteral("twocells"), TableOutcome::TooFewCells},
    };
    const auto v = call(function, args);
    if (!v) return TableOutcome::Failed;
    return outcomes.value(v->toString(), TableOutcome::Failed);
}

// where is handed to the script as given.
EngineElements::TableOutcome EngineElements::insertRowBeside(const ElementHandle& row, int where)
{
    return tableCall(QStringLiteral("tblInsertRow"), {toScript(row), where});
}

// position is handed to the script as given.
EngineElements::TableOutcome EngineElements::insertCellBeside(const ElementHandle& cell, int position)
{
    return tableCall(QStringLiteral("tblInsertCell"), {toScript(cell), position});
}

EngineElements::TableOutcome EngineElements::splitCell(const ElementHandle& cell)
{
    return tableCall(QStringLiteral("tblSplitCell"), {toScript(cell)});
}

// No handle is passed; the script gets no arguments at all.
EngineElements::TableOutcome EngineElements::splitIntoTwoRows()
{
    return tableCall(QStringLiteral("tblSplitRows"));
}

EngineElements::TableOutcome EngineElements::mergeWithCellBelow()
{
    return tableCall(QStringLiteral("tblMergeBelow"));
}

EngineElements::TableOutcome EngineElements::mergeCells()
{
    return tableCall(QStringLiteral("tblMerge"));
}
