// The property dialogs writing into a real page through the engine adapter.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "workbench/app_context.h"
#include "designer/element_access.h"
#include "designer/engine.h"
#include "designer/engine_elements.h"
#include "designer/property_edit.h"
#include "engine_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"

using namespace enginetest;

namespace {

// Every expected string below is built on this exact markup. Cell "c" has no colspan attribute, so
// its colSpan property reads as the default "1". Image "i" has a relative src "pics/a.png" and no
// width or height. Select "s" has exactly two options. Input "in" carries only id and name. The
// outerHTML comparisons also depend on this attribute order.
const QByteArray kPage =
    "<html><head><title>Old</title></head><body>"
    "<table id=\"t\"><tr><td id=\"c\">cell</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>"
    "<p><img id=\"i\" src=\"pics/a.png\" alt=\"a\"></p>"
    "<form><select id=\"s\"><option>One</option><option>Two</option></select>"
    "<input id=\"in\" name=\"q\"></form>"
    "</body></html>";

// Lets the user look (more), sets boxes as the user would, then OK.
std::function<int(QDialog&)> typeAndOk(QList<QPair<QString, QString>> boxes,
                                       std::function<void(QDialog&)> more = {})
{
    // The returned lambda becomes env.exec and runs in place of the dialog's own modal run. It
    // captures boxes and more by value, so it stays valid after typeAndOk returns. The `more`
    // callback runs before any box is set, so checks inside it see the values the dialog was
    // filled with. A name that finds no widget gives a null pointer, both casts fail, and the
    // failure is recorded without stopping the other boxes.
    return [boxes, more](QDialog& d) {
        d.show();
        if (more) more(d);
        for (const auto& [name, text] : boxes) {
            QWidget* w = d.findChild<QWidget*>(name);
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
            else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(text);
            else ADD_FAILURE() << name.toStdString();
        }
        // If the click did not close the dialog, reject() closes it. The returned d.result() then
        // reads Rejected, and the test sees a refused edit instead of a dialog left open.
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        if (d.isVisible()) d.reject();
        return d.result();
    };
}

// The QVariant from runIsolated is turned into text, so a number or boolean result is compared as
// its string form.
QString inPage(Engine& e, const QString& expression) { return runIsolated(e, expression).toString(); }

}  // namespace

TEST(PropertyEngine, CellImageSelectAndInputOnAPage)
{
    // Each step below sets env.exec anew, and editElementProperties then runs that scripted dialog
    // instead of waiting for a user. The ScriptedPrompts given to the context answers any prompt
    // the edit raises.
    Engine& e = loadBare("props.html", kPage);
    EngineElements elements(e);
    AppContext context(std::make_shared<ScriptedPrompts>());
    PropertyEnvironment env{context};

    const ElementHandle td = selectedElement(elements, e, "c");
    ASSERT_EQ(td.tag, "TD");
    EngineElementAccess cell(elements, td);
    // value_or("?") makes a read that returned nothing fail visibly as "?", not as an empty
    // string.
    EXPECT_EQ(cell.read("colSpan", ElementAccess::Kind::Property).value_or("?"), "1");

    env.exec = typeAndOk({{"Edit3", "2"}});
    EXPECT_EQ(editElementProperties(env, "TD", cell).outcome, EditOutcome::Written);
    EXPECT_EQ(inPage(e, "document.getElementById('c').outerHTML"), "<td id=\"c\" colspan=\"2\">cell</td>");

    // A text as colspan: the width before it is written, then the failure.
    env.exec = typeAndOk({{"Edit1", "40"}, {"Edit3", "x"}});
    // The edit is expected to fail at Edit3 while keeping width="40", which was written before it.
    // Boxes are therefore written in order, an earlier write is not undone, and the colspan of 2
    // from the first edit stays.
    PropertyEdit r = editElementProperties(env, "TD", cell);
    EXPECT_EQ(r.outcome, EditOutcome::Failed);
    EXPECT_EQ(r.failedBox, "Edit3");
    EXPECT_EQ(inPage(e, "document.getElementById('c').outerHTML"),
              "<td id=\"c\" colspan=\"2\" width=\"40\">cell</td>");

    // The image's address as the source has it; a new bare name is resolved against the page.
    const ElementHandle img = selectedElement(elements, e, "i", true);
    ASSERT_EQ(img.tag, "IMG");
    EngineElementAccess image(elements, img);
    // This check runs before Edit1 is overwritten. It expects the attribute text "pics/a.png", not
    // the absolute address that the img.src property would give.
    env.exec = typeAndOk({{"Edit1", "b.png"}}, [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("Edit1")->text(), "pics/a.png");
    });
    r = editElementProperties(env, "IMG", image);
    EXPECT_EQ(r.outcome, EditOutcome::Written);
    EXPECT_TRUE(r.saveDocument);
    EXPECT_EQ(inPage(e, "document.getElementById('i').getAttribute('src')"), "b.png");
    const QUrl page = e.locationUrl();
    // The attribute keeps the bare "b.png" as typed, while the DOM src property resolves it
    // against the page. For example, a page at …/props.html gives …/b.png.
    EXPECT_EQ(inPage(e, "document.getElementById('i').src"), page.resolved(QUrl("b.png")).toString());
    // Nothing else of the image changed: no sizes the engine made up.
    EXPECT_EQ(inPage(e, "document.getElementById('i').outerHTML"), "<img id=\"i\" src=\"b.png\" alt=\"a\">");

    const ElementHandle list = selectedElement(elements, e, "s", true);
    ASSERT_EQ(list.tag, "SELECT");
    EngineElementAccess select(elements, list);
    // No boxes are given: the whole edit happens in `more` on ListBox1. An ASSERT inside this
    // lambda returns only from the lambda, and the dialog is still OK'd afterwards.
    env.exec = typeAndOk({}, [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("ListBox1");
        ASSERT_EQ(list->count(), 2);
        list->item(1)->setText("Three");
    });
    EXPECT_EQ(editElementProperties(env, "SELECT", select).outcome, EditOutcome::Written);
    EXPECT_EQ(inPage(e, "document.getElementById('s').options[1].text"), "Three");

    // An input without a length limit: OK with only the name changed writes only the name.
    const ElementHandle field = selectedElement(elements, e, "in", true);
    ASSERT_EQ(field.tag, "INPUT");
    EngineElementAccess input(elements, field);
    env.exec = typeAndOk({{"Edit1", "r"}});
    EXPECT_EQ(editElementProperties(env, "INPUT", input).outcome, EditOutcome::Written);
    // The expected markup has no maxlength or other attribute, so boxes left as they were must
    // write nothing.
    EXPECT_EQ(inPage(e, "document.getElementById('in').outerHTML"), "<input id=\"in\" name=\"r\">");
}

TEST(PropertyEngine, PageProperties)
{
    Engine& e = loadBare("page.html", kPage);
    EngineElements elements(e);
    AppContext context(std::make_shared<ScriptedPrompts>());
    PropertyEnvironment env{context};
    EnginePageAccess page(elements);
    // cmbBackColor is a combo box, so typeAndOk sets it through setCurrentText; the other two are
    // line edits.
    env.exec = typeAndOk({{"edTitle", "New title"}, {"cmbBackColor", "#FFFF00"}, {"EditLeft", "5"}},
                         [](QDialog& d) {
                             EXPECT_EQ(d.findChild<QLineEdit*>("edTitle")->text(), "Old");
                             // The expected counts come from kPage: one img, one form and no <a>
                             // element, so links read "0".
                             EXPECT_EQ(d.findChild<QLineEdit*>("EditImages")->text(), "1");
                             EXPECT_EQ(d.findChild<QLineEdit*>("EditForms")->text(), "1");
                             EXPECT_EQ(d.findChild<QLineEdit*>("EditLinks")->text(), "0");
                         });
    const PageEdit r = editPageProperties(env, page, true);
    EXPECT_EQ(r.outcome, EditOutcome::Written);
    // ASSERT stops the test before *r.title is dereferenced when the optional is empty.
    ASSERT_TRUE(r.title);
    EXPECT_EQ(*r.title, "New title");
    EXPECT_EQ(inPage(e, "document.title"), "New title");
    EXPECT_EQ(inPage(e, "document.body.getAttribute('bgcolor')"), "#FFFF00");
    EXPECT_EQ(inPage(e, "document.body.getAttribute('leftmargin')"), "5");
    // No box set a background, so the body must not gain a background attribute.
    EXPECT_FALSE(runIsolated(e, "document.body.hasAttribute('background')").toBool());
}
