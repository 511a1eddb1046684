#include "platform/files.h"
#include "support/fake_prompter.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/table_browser.h"

#include <QLineEdit>
#include <QTableView>

namespace varo {
namespace {

enum Column { map, secret, count };

dbf::Table one_row() {
    dbf::Structure structure;
    structure.add("map", dbf::Type::text, 4);
    structure.add("secret", dbf::Type::text, 6);
    structure.add("count", dbf::Type::number, 3);
    dbf::Table table(structure);
    const dbf::Row row = table.append_row();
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
    EXPECT_THAT(editor.text(), testing::Not(HasText("hidden")));
    if (!text.isEmpty())
        type_into(editor, text);
    press_key(editor, Qt::Key_Return);
    settle();
}

TEST(TableBrowser, ChangesOnlyWhatIsTypedAndShowsNoSecret) {
    FakePrompter prompter;
    QStringList edited;
    const auto note = [&](const dbf::Table& table, qint64 row, const dbf::Field& field) {
        edited << field.as_text(table.row(row), {});
        return true;
    };
    TableBrowser browser("Master1", one_row(), prompter, {.masked_fields = {"secret"}, .accept_edit = note});
    EXPECT_EQ(child<QTableView>(browser, "rows").model()->index(0, secret).data().toString(), "********");
    for (Column column : {map, secret, count})
        edit(browser, column);
    EXPECT_EQ(browser.table().rows(), one_row().rows());

    edit(browser, count, "42");
    edit(browser, secret, "new");
    EXPECT_EQ(edited, (QStringList{"42", "new"}));
    EXPECT_TRUE(browser.table().rows().endsWith("new    42"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(TableBrowser, TakesBackARefusedEditAndSaysWhy) {
    const auto store = [](const dbf::Table&, qint64, const dbf::Field& field) {
        if (field.name == "map")
            throw FileError(FileError::Kind::unwritable, "master1.dbf", "disk full");
        return false;
    };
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

} // namespace
} // namespace varo
