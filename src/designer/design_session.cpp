// The design load of the source and taking the user's changes on the page back into it.
#include <QFileInfo>
#include <QRegularExpression>

#include "app/main_form.h"
#include "app/source_editor.h"
#include "designer/designer_controller.h"
#include "designer/engine.h"
#include "document/text_file.h"

namespace {

// Whether the engine's load of the file already shows exactly the source: nothing runs
// on the page (no script, no event attribute), nothing is parsed as it is only with
// scripts on, and nothing depends on how the engine guessed the encoding (plain ASCII).
bool showsTheSourceAsLoaded(const QString& source)
{
    for (const QChar c : source)
        if (c.unicode() >= 0x80) return false;
    if (source.contains(QLatin1String("<script"), Qt::CaseInsensitive)) return false;
    // With scripts on, the engine reads noscript content as text; the map reads it as markup.
    if (source.contains(QLatin1String("<noscript"), Qt::CaseInsensitive)) return false;
    static const QRegularExpression handler(QStringLiteral("<[^>]*\\son[a-z]+\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    return !handler.match(source).hasMatch();
}

designer::PageEdit pageEdit(const QVariantMap& m)
{
    designer::PageEdit e;
    const QString kind = m.value(QStringLiteral("kind")).toString();
    e.kind = kind == QLatin1String("tag") ? designer::PageEdit::Kind::StartTag : designer::PageEdit::Kind::Run;
    for (const QVariant& i : m.value(QStringLiteral("path")).toList()) e.path.append(i.toInt());
    e.tags = m.value(QStringLiteral("tags")).toStringList();
    e.childCount = m.value(QStringLiteral("count")).toInt();
    e.after = m.value(QStringLiteral("after")).toInt();
    e.before = m.value(QStringLiteral("before")).toInt();
    e.html = m.value(QStringLiteral("html")).toString();
    return e;
}

}  // namespace

bool DesignerController::designSessionValid() const
{
    return engine_ && engine_->isDesignLoad() && session_.map && session_.loadCount == engine_->loadCount();
}

bool DesignerController::enterDesignLoad()
{
    Engine& e = engine();
    session_ = DesignSession();
    const QString shown = e.locationName();
    if (designer::samePath(shown, form.document().fileName())) {
        session_.source = form.editor()->text();
    } else {
        const std::optional<DecodedText> file = readTextFile(shown);
        if (!file) return false;
        session_.source = file->text;
    }
    // The engine gets the source, not what the page's scripts made of it, and never
    // sees code that is not HTML.
    session_.design = designer::makeDesignText(session_.source);
    if (!e.isDesignLoad() && !e.isLoading() && session_.design.pieces.isEmpty() && showsTheSourceAsLoaded(session_.source)) {
        // No second load for a page that scripts cannot have changed.
        e.adoptAsDesignLoad();
    } else if (!e.loadForDesign(session_.design.text, e.locationUrl())) {
        return false;
    }
    session_.loadCount = e.loadCount();
    // Where the page's elements lie in the text: made once, so taking changes back is quick.
    const bool quirks = e.evaluate(QStringLiteral("document.compatMode")).value_or(QVariant()).toString() ==
                        QLatin1String("BackCompat");
    session_.map = std::make_shared<const designer::SourceMap>(session_.design.text, quirks);
    return true;
}

std::optional<QString> DesignerController::takeBackChanges(bool withGenerator)
{
    if (!designSessionValid()) return std::nullopt;
    const std::optional<Engine::PageChanges> changes = engine_->pageChanges(withGenerator);
    if (!changes) return std::nullopt;
    QList<designer::PageEdit> edits;
    for (const QVariant& v : changes->edits) edits.append(pageEdit(v.toMap()));
    const QString lineBreak = lineBreakText(form.document().format().lineBreak);
    QString text = session_.source;
    if (!edits.isEmpty()) {
        const designer::ContentFetcher fetch = [this](const QList<QList<int>>& paths) {
            return engine_->contentAt(paths);
        };
        const std::optional<QString> spliced =
            designer::spliceEdits(session_.design.text, *session_.map, edits, fetch, lineBreak);
        if (!spliced) return std::nullopt;
        text = designer::restorePieces(*spliced, session_.design.pieces);
    }
    if (withGenerator && !changes->generatorFound) text = designer::insertGeneratorElement(text, lineBreak);
    return text;
}

std::optional<QString> DesignerController::TakeBackSource()
{
    if (!engine_ || !hasDocument() || !engine_->isLocal()) return std::nullopt;
    if (designSessionValid()) return takeBackChanges(false);
    // The page of the document's file shows what its scripts made of the source: the
    // source stays as it is.
    if (designer::samePath(engine_->locationName(), form.document().fileName())) return form.editor()->text();
    return std::nullopt;
}
