/*
 * Edits cells of a one-row table through the browser's real editors and checks when a value
 * reaches the table and when it is taken back. The accept_edit callback decides: it returns
 * nothing to take an edit, returns a text to refuse it, or throws. A fake prompter collects what
 * the user would have been told, which separates a silent store from a refusal. That nothing
 * changed is shown by comparing the rows with those of a second, fresh one_row().
 */
#include "platform/files.h"
#include "support/fake_prompter.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/table_browser.h"
#include "widgets/windows.h"

#include <QLineEdit>
#include <QTableView>

namespace varo {
namespace {

// Used both as the field's index in the structure and as the column in the view's model, so the
// order must stay that in which one_row() adds the fields.
enum Column { map, secret, count };

dbf::Table one_row() {
    dbf::Structure structure;
    structure.add("map", dbf::Type::text, 4);
    structure.add("secret", dbf::Type::text, 6);
    structure.add("count", dbf::Type::number, 3);
    dbf::Table table(structure);
    const dbf::Row row = table.append_row();
    // Control bytes that a line edit cannot carry unchanged: writing the editor's text back
    // without an edit would damage them. The length is given because a QByteArray made from the
    // bare literal would end at its first zero byte.
    structure.fields()[map].set_bytes(row, QByteArray("\0\x01\n\0", 4));
    structure.fields()[secret].set_bytes(row, QByteArray("hidden"));
    return table;
}

/// Opens a cell's editor, types if there is a text, and presses Enter.
void edit(TableBrowser& browser, Column column, const QString& text = {}) {
    browser.show();
    auto& view = child<QTableView>(browser, "rows");
    view.setCurrentIndex(view.model()->index(0, column));
    press_key(view, Qt::Key_F2);
    auto& editor = child<QLineEdit>(view, {});
    // Checked for whichever cell is opened, so a masked field may not give its text away in the
    // editor either.
    EXPECT_THAT(editor.text(), testing::Not(HasText("hidden")));
    if (!text.isEmpty())
        type_into(editor, text);
    press_key(editor, Qt::Key_Return);
    // Qt deletes a closed editor from the event loop; without this the next edit could find the
    // old one.
    settle();
}

TEST(TableBrowser, ChangesOnlyWhatIsTypedAndShowsNoSecret) {
    FakePrompter prompter;
    QStringList edited;
    // The edit's shown table already holds the new value when the callback runs, so the text read
    // from it is what was typed.
    const auto note = [&](const CellEdit& edit) -> std::optional<QString> {
        edited << edit.field.as_text(edit.shown.row(edit.row), {});
        return std::nullopt;
    };
    TableBrowser browser("Master1", one_row(), prompter, {.masked_fields = {"secret"}, .accept_edit = note});
    // Eight stars for a secret of six letters: the mask does not tell the length.
    EXPECT_EQ(child<QTableView>(browser, "rows").model()->index(0, secret).data().toString(), "********");
    for (Column column : {map, secret, count})
        edit(browser, column);
    // Opening each of the three editors and pressing Enter leaves the row as it was, control bytes
    // included.
    EXPECT_EQ(browser.table().rows(), one_row().rows());

    edit(browser, count, "42");
    edit(browser, secret, "new");
    // The three untouched edits before these never reached the callback.
    EXPECT_EQ(edited, (QStringList{"42", "new"}));
    // The secret is padded to its 6 places and the number stands at the right of its 3, hence four
    // blanks between "new" and "42".
    EXPECT_TRUE(browser.table().rows().endsWith("new    42"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(TableBrowser, TakesBackARefusedEditAndSaysWhy) {
    const auto store = [](const CellEdit& edit) -> std::optional<QString> {
        if (edit.field.name == "map")
            throw FileError(FileError::Kind::unwritable, "master1.dbf", "disk full");
        return "The record cannot take this value";
    };
    // One case for each way to fail: four digits in a field of three, which gives a reason other
    // than the callback's; the callback's own refusal; and the error it throws, whose "disk full"
    // must reach the user.
    const std::tuple<Column, const char*, const char*> cases[]{
        {count, "1234", "does not fit"}, {count, "12", "cannot take"}, {map, "ab", "disk full"}};
    for (const auto& [column, typed, reason] : cases) {
        FakePrompter prompter;
        TableBrowser browser("Master1", one_row(), prompter, {.masked_fields = {"secret"}, .accept_edit = store});
        edit(browser, column, typed);
        EXPECT_THAT(prompter.texts(), testing::ElementsAre(HasText(reason)));
        EXPECT_EQ(browser.table().rows(), one_row().rows());
    }
}

TEST(TableBrowser, AValueLeftInTheEditorIsStoredOrRefusedAsTheBrowserCloses) {
    const std::tuple<const char*, const char*> cases[]{{"42", nullptr}, {"abc", "does not fit"}};
    for (const auto& [typed, refused] : cases)
        for (const bool by_button : {true, false}) {
            FakePrompter prompter;
            QStringList stored;
            const auto note = [&](const CellEdit& edit) -> std::optional<QString> {
                stored << edit.field.as_text(edit.shown.row(edit.row), {});
                return std::nullopt;
            };
            {
                // As the program runs it: modal, and gone as soon as it closes.
                TableBrowser browser("Master1", one_row(), prompter, {.accept_edit = note});
                // Has to be set up before run_modal, which does not return until the browser has
                // closed.
                const WhenModal typing = WhenModal::opens<TableBrowser>([&](TableBrowser& window) {
                    auto& view = child<QTableView>(window, "rows");
                    view.setCurrentIndex(view.model()->index(0, count));
                    press_key(view, Qt::Key_F2);
                    type_into(child<QLineEdit>(view, {}), typed);
                    // The button takes the focus from the editor, which closes it; the title bar's close does not.
                    if (by_button)
                        click(window, "Close");
                    else
                        window.close();
                });
                run_modal(browser, nullptr);
            }
            // Whatever was queued while the browser closed runs here, when the browser no longer
            // exists.
            settle();
            // The list must hold the value exactly once: closing may neither lose it nor store it
            // a second time.
            EXPECT_EQ(stored, refused ? QStringList{} : QStringList{typed}) << typed << by_button;
            if (refused)
                EXPECT_THAT(prompter.texts(), testing::ElementsAre(HasText(refused))) << by_button;
            else
                EXPECT_TRUE(prompter.shown.empty()) << by_button;
        }
}

} // namespace
} // namespace varo
