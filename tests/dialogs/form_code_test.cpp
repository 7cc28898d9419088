/*
 * Checks the pure HTML builders behind the form and form-field dialogs by comparing whole strings.
 * Any change to spacing, attribute order or the CRLF line ends breaks these tests. FormCode
 * renders a whole form block from a FormSpec, and the two list snippets are fixed text. InputCode
 * renders one field from an InputSpec. InputDefaultsForIndex supplies the per-type values the
 * field dialog loads before InputCode is called.
 */
#include <gtest/gtest.h>

#include "dialogs/form_code.h"
#include "dialogs/input_code.h"

TEST(FormCode, InitialValuesAndOptions)
{
    // A default FormSpec already gives the name MyForm, post, the URL-encoded encoding, a heading
    // line, one sample text input and the submit and reset buttons. Only the action is set here.
    FormSpec in;
    in.action = QStringLiteral("mailto:info@example.com");
    EXPECT_EQ(FormCode(in),
              QStringLiteral("\r\n"
                             "<form name=\"MyForm\" action=\"mailto:info@example.com\" method=\"post\" "
                             "enctype=\"application/x-www-form-urlencoded\" >\r\n"
                             "<br>My New Form \r\n"
                             "<br>\r\n"
                             "<input name=\"MyInput\" type=\"text\" size=\"50\" maxlength=\"50\" value=\"Enter text\" />\r\n"
                             "<br><input type=\"submit\" value=\" Submit \" />\r\n"
                             "<input type=\"reset\" value=\" Reset \" />\r\n"
                             "</form>\r\n"));

    in = FormSpec();
    // The spec is reset first, so the action comes out empty. The onsubmit text is copied verbatim
    // after extra blanks, and the tag then closes without the space the first case has before its
    // >.
    in.onSubmit = QStringLiteral("return check(); ");
    in.sampleInput = in.submitButton = in.resetButton = false;
    in.sampleUpload = true;
    EXPECT_EQ(FormCode(in),
              QStringLiteral("\r\n"
                             "<form name=\"MyForm\" action=\"\" method=\"post\" "
                             "enctype=\"application/x-www-form-urlencoded\"   onsubmit=\"return check(); \">\r\n"
                             "<br>My New Form \r\n"
                             "<br>\r\n"
                             "<input name=\"Upload\" type=\"file\" size=\"50\" maxlength=\"100000\" accept=\"text/*\" />\r\n"
                             "</form>\r\n"));
}

TEST(FormCode, ListSnippets)
{
    EXPECT_EQ(SelectBoxSnippet(),
              QStringLiteral("<select name=\"Selectbox1\" size=\"3\"\r\n"
                             "onchange=\"alert(this.form.Selectbox1.options[this.form.Selectbox1.selectedIndex].value)\">\r\n"
                             "<option value=\"Option1\">This is Caption1</option>\r\n"
                             "<option value=\"Option2\">This is Caption2</option>\r\n"
                             "<option value=\"Option3\">This is Caption3</option>\r\n"
                             "</select>\r\n"));
    // The drop-down snippet is the select box with Selectbox1 renamed and the size cut from 3 rows
    // to 1, so the two builders must stay in step.
    QString drop = SelectBoxSnippet();
    drop.replace(QStringLiteral("Selectbox1"), QStringLiteral("Dropbox1"));
    drop.replace(QStringLiteral("size=\"3\""), QStringLiteral("size=\"1\""));
    EXPECT_EQ(DropDownSnippet(), drop);
}

TEST(InputCode, EveryTypeWithTheBoxValues)
{
    // Each case gives a type string, whether a button is built as a button element instead of an
    // input, and the exact markup expected.
    struct Case {
        const char* type;
        bool notInput;
        const char* expected;
    };
    // The one-letter values show which box feeds each attribute. For a textarea the size gives
    // cols and the length gives rows. The value doubles as the label after radio and checkbox
    // inputs. Password drops the value, file writes an empty one, and image uses only the picture.
    // "Text" is handled like "text" but keeps its spelling. An unknown or empty type yields an
    // empty string.
    const Case cases[] = {
        {"text", false, "<br>Enter text:<br><input name=\"N\" type=\"text\" size=\"S\" maxlength=\"L\" value=\"V\" />"},
        {"Text", false, "<br>Enter text:<br><input name=\"N\" type=\"Text\" size=\"S\" maxlength=\"L\" value=\"V\" />"},
        {"hidden", false, "<br><input name=\"N\" type=\"hidden\" value=\"V\" />"},
        {"password", false, "<br>Enter password:<br><input name=\"N\" type=\"password\" size=\"S\" maxlength=\"L\" />"},
        {"file", false, "<br>File:<br><input name=\"N\" type=\"file\" size=\"S\" value=\"\" />"},
        {"submit", false, "<br><input name=\"N\" type=\"submit\" value=\"Submit\" />"},
        {"reset", false, "<br><input name=\"N\" type=\"reset\" value=\"Reset\" />"},
        {"radio", false, "<br><input name=\"N\" type=\"radio\" value=\"V\" />V<br>"},
        {"checkbox", false, "<br><input name=\"N\" type=\"checkbox\" value=\"V\" />V<br>"},
        {"button", false, "<br><input name=\"N\" type=\"button\" value=\"V\" onclick=\"C\" />"},
        {"button", true,
         "<br><button name=\"N\" type=\"button\" value=\"V\" onclick=\"C\">\r\n<img src=\"I\"  alt=\"V\"><br>\r\n</button><br>"},
        {"textarea", false, "<br><textarea name=\"N\" cols=\"S\" rows=\"L\" wrap=\"hard\">V</textarea><br>"},
        {"image", false, "<br><input type=\"image\" src=\"I\" alt=\"Submit\" />"},
        {"texts", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // The aggregate order is name, size, length, type, value, click code, image and the button
        // flag, as the expected attributes confirm.
        InputSpec in{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("L"), QString::fromUtf8(c.type),
                       QStringLiteral("V"), QStringLiteral("C"), QStringLiteral("I"), c.notInput};
        EXPECT_EQ(InputCode(in), QString::fromUtf8(c.expected)) << c.type << " " << c.notInput;
    }
}

TEST(InputCode, TypeDefaults)
{
    // Each type index maps to a default name ending in 1. Radio keeps the normal labels and a
    // length of 50.
    EXPECT_EQ(InputDefaultsForIndex(InputText).name, QStringLiteral("input1"));
    EXPECT_EQ(InputDefaultsForIndex(InputReset).name, QStringLiteral("reset1"));
    EXPECT_EQ(InputDefaultsForIndex(InputCheckbox).name, QStringLiteral("checkbox1"));
    EXPECT_FALSE(InputDefaultsForIndex(InputRadio).textareaLabels);
    EXPECT_EQ(InputDefaultsForIndex(InputRadio).length, QStringLiteral("50"));
    // The textarea index, the image index and the out-of-range -1 all fall back to the textarea
    // defaults: name textarea1, the Cols/Rows labels and a length of 5.
    for (int index : {int(InputTextarea), int(InputImage), -1}) {
        const InputTypeDefaults d = InputDefaultsForIndex(index);
        EXPECT_EQ(d.name, QStringLiteral("textarea1"));
        EXPECT_TRUE(d.textareaLabels);
        EXPECT_EQ(d.length, QStringLiteral("5"));
    }
    // Exactly 11 type names are offered.
    EXPECT_EQ(InputTypeNames().size(), 11);
}
