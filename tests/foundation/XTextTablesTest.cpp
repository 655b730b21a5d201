#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>
#include <thread>

#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"

namespace
{
    enum Language { english = 0, simplifiedChinese, traditionalChinese, german, italian, french, spanish };

    juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

    /** Sets the three current languages for one test and puts the previous ones back. */
    class TextTables : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            saved[0] = XLabelText::C_CurrentLanguage;
            saved[1] = XLiteral::C_CurrentLanguage;
            saved[2] = XTooltips::C_CurrentLanguage;
        }

        void TearDown() override
        {
            XLabelText::C_CurrentLanguage = saved[0];
            XLiteral::C_CurrentLanguage = saved[1];
            XTooltips::C_CurrentLanguage = saved[2];
        }

        static void setLanguage (int language)
        {
            XLabelText::C_CurrentLanguage = language;
            XLiteral::C_CurrentLanguage = language;
            XTooltips::C_CurrentLanguage = language;
        }

        int saved[3] {};
    };

    enum class Table { label, message, tooltip };

    struct TableShape
    {
        Table table;
        const juce::String (*cells)[XTextTable::C_numLanguages];
        int numRows;
        // Filled cells per column: English for every listed row; in the columns with a reviewed
        // translation file (every column but Italian) their rows too; Italian only the cells that
        // all-languages.tsv gives for its few rows shown in all seven languages.
        int filled[XTextTable::C_numLanguages];
        int emptyRows;
        // The rows shown in all seven languages, the only rows with a cell in a column that has
        // no translation file of its own.
        std::vector<int> givenInAllLanguages;
    };

    const TableShape shapes[] =
    {
        // 991 rows; 9 empty in every language and 9 ids the lists do not give (808 to 815, 818).
        { Table::label, XLabelText::C_LabelText, 991, { 973, 931, 930, 769, 1, 690, 691 }, 18,
          { 0, 21, 35, 133, 161, 176, 212, 266, 275, 313, 338, 382, 484, 499, 533, 569,
            604, 724, 757, 770, 771, 782, 800, 807, 824, 826, 955, 956, 958 } },
        // 497 rows; 5 empty in every language and 12 ids the lists do not give.
        { Table::message, XLiteral::C_Literal, 497, { 480, 450, 450, 367, 0, 272, 273 }, 17,
          { 6, 12, 13, 36, 202, 228, 253, 254, 356, 414, 490 } },
        { Table::tooltip, XTooltips::C_Tooltips, 231, { 231, 221, 220, 180, 0, 34, 34 }, 0,
          { 1, 21, 38, 84, 230 } },
    };

    // The columns that carry a translation of their own beyond the rows given in all languages.
    bool isTranslatedColumn (int language)
    {
        return language != english && language != italian;
    }

    bool isGivenInAllLanguages (const TableShape& shape, int id)
    {
        return std::find (shape.givenInAllLanguages.begin(), shape.givenInAllLanguages.end(), id)
                 != shape.givenInAllLanguages.end();
    }

    const TableShape& shapeOf (Table table) { return shapes[(int) table]; }
}

//==============================================================================
// The look-up rule

TEST_F (TextTables, EmptyCellReadsTheRowsEnglishCell)
{
    setLanguage (italian);
    EXPECT_EQ (XLabelText::XgetText (0), "Network View");

    setLanguage (german);
    EXPECT_EQ (XLabelText::XgetText (35), "Clear");
    EXPECT_EQ (XTooltips::XgetText (230), "Estimated Phantom Power usage assuming maximum of 10mA per powered microphone.");

    setLanguage (french);
    EXPECT_EQ (XLabelText::XgetText (35), "Effacer");
    EXPECT_EQ (XLabelText::XgetText (724), "Audio Processors");

    setLanguage (traditionalChinese);
    EXPECT_EQ (XLabelText::XgetText (757), "Download Latest\nSoftware");
    EXPECT_EQ (XTooltips::XgetText (38), "Maximize Window");
}

TEST_F (TextTables, GermanReadsItsOwnTextsFromTheFirstScreen)
{
    setLanguage (german);

    EXPECT_EQ (XLabelText::XgetText (2), "Datei");
    EXPECT_EQ (XLabelText::XgetText (15), "Programmeinstellungen ...");
    EXPECT_EQ (XLabelText::XgetText (209), "Sprache:");
    EXPECT_EQ (XLiteral::XgetText (25), utf8 (u8"Änderungen werden nach einem Neustart der Anwendung wirksam."));
    EXPECT_EQ (XTooltips::XgetText (0), utf8 (u8"Gerät nicht online."));

    // A row without a German cell reads English.
    EXPECT_EQ (XLabelText::XgetText (990), "Device Resource Usage");
}

TEST_F (TextTables, TheOneItalianTextKeepsItsTrailingBlank)
{
    setLanguage (italian);
    EXPECT_EQ (XLabelText::XgetText (569), "Firma : ");

    for (int id = 0; id < XLabelText::C_numRows; ++id)
        if (id != 569)
            EXPECT_EQ (XLabelText::XgetText (id), XLabelText::C_LabelText[id][english]) << "label " << id;
}

TEST_F (TextTables, RowsEmptyInEveryLanguageReadEmptyNotTheFallback)
{
    for (int language = 0; language < XTextTable::C_numLanguages; ++language)
    {
        setLanguage (language);

        for (int id : { 107, 108, 110, 125, 157, 158, 169, 303, 843 })
            EXPECT_TRUE (XLabelText::XgetText (id).isEmpty()) << "label " << id << " language " << language;

        for (int id : { 171, 212, 219, 297, 438 })
            EXPECT_TRUE (XLiteral::XgetText (id).isEmpty()) << "message " << id << " language " << language;
    }
}

TEST_F (TextTables, IdsAboveTheLastRowReadTheFallbackText)
{
    setLanguage (german);

    EXPECT_EQ (XLabelText::XgetText (990), "Device Resource Usage");
    EXPECT_EQ (&XLabelText::XgetText (XLabelText::C_numRows), &XLabelText::d_UnknownLabel);
    EXPECT_EQ (XLabelText::XgetText (XLabelText::C_numRows), "*** Unknown ***");
    EXPECT_EQ (XLabelText::XgetText (INT_MAX), "*** Unknown ***");

    EXPECT_EQ (XLiteral::XgetText (496), "To prevent device power shutdown, please confirm that total connected microphone power draw is less than ");
    EXPECT_TRUE (XLiteral::XgetText (497).startsWith ("Ein Projektpasswort darf nicht leer sein")) << "a row of our own";
    EXPECT_EQ (XLiteral::XgetText (499), "Zum erneuten Versuch offline und dann wieder online schalten.") << "a row of our own";
    EXPECT_EQ (&XLiteral::XgetText (XLiteral::C_numRows), &XLiteral::d_LiteralUnknownMessage);

    EXPECT_EQ (XTooltips::XgetText (230), "Estimated Phantom Power usage assuming maximum of 10mA per powered microphone.");
    EXPECT_EQ (&XTooltips::XgetText (XTooltips::C_numRows), &XTooltips::d_TooltipsUnknownMessage);
    EXPECT_EQ (XTooltips::XgetText (XTooltips::C_numRows), "*** Unknown Message ***");

    // Two separate strings with the same text.
    EXPECT_EQ (XLiteral::d_LiteralUnknownMessage, XTooltips::d_TooltipsUnknownMessage);
    EXPECT_NE (&XLiteral::d_LiteralUnknownMessage, &XTooltips::d_TooltipsUnknownMessage);
}

TEST_F (TextTables, NegativeIdsReadTheEmptyText)
{
    for (int id : { -1, -7, INT_MIN })
    {
        EXPECT_TRUE (XLabelText::XgetText (id).isEmpty()) << id;
        EXPECT_TRUE (XLiteral::XgetText (id).isEmpty()) << id;
        EXPECT_TRUE (XTooltips::XgetText (id).isEmpty()) << id;
    }
}

TEST_F (TextTables, LanguageOutsideTheColumnsReadsEnglish)
{
    for (int language : { 7, 8, 1000, INT_MAX, -1, INT_MIN })
    {
        setLanguage (language);
        EXPECT_EQ (XLabelText::XgetText (0), "Network View") << language;
        EXPECT_EQ (XLabelText::XgetText (107), "") << language;
        EXPECT_EQ (XLiteral::XgetText (20), "Starting Application.\n\nPlease Wait... ") << language;
        EXPECT_EQ (XTooltips::XgetText (1), "Device not Ready.") << language;
        EXPECT_EQ (XLabelText::XgetText (XLabelText::C_numRows), "*** Unknown ***") << language;
    }
}

TEST_F (TextTables, EachTableReadsItsOwnCurrentLanguage)
{
    XLabelText::C_CurrentLanguage = german;
    XLiteral::C_CurrentLanguage = english;
    XTooltips::C_CurrentLanguage = french;

    EXPECT_EQ (XLabelText::XgetText (21), "Mac Adr.");
    EXPECT_EQ (XLiteral::XgetText (6), "Error Saving Project to File.");
    EXPECT_EQ (XTooltips::XgetText (1), utf8 (u8"Aucun Projet chargé ."));
}

TEST_F (TextTables, AWorkerThreadReadsTheSameText)
{
    setLanguage (simplifiedChinese);

    juce::String label, message;
    const juce::String* labelCell = nullptr;

    std::thread worker ([&]
    {
        labelCell = &XLabelText::XgetText (0);
        label = *labelCell;
        message = XLiteral::XgetText (13);
    });
    worker.join();

    EXPECT_EQ (labelCell, &XLabelText::XgetText (0));
    EXPECT_EQ (label, utf8 (u8"网络模式"));
    EXPECT_EQ (message, XLiteral::XgetText (13));
}

//==============================================================================
// The rows

TEST (TextTableRows, RowsGivenInAllLanguagesReadTheirOwnCells)
{
    struct Case { Table table; int id; const char* cells[XTextTable::C_numLanguages]; };

    // nullptr: the cell is empty and reads English.
    const Case cases[] =
    {
        { Table::label, 0, { "Network View", u8"网络模式", u8"網絡模式", "Netzwerk", nullptr, u8"Vue Réseau", u8"Visualización Red" } },
        { Table::label, 21, { "Mac Addr. :", u8"Mac 地址 :", u8"Mac 地阯 :", "Mac Adr.", nullptr, "Adresse MAC :", "Direcc. Mac" } },
        { Table::label, 133, { "Numeric", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } },
        { Table::label, 161, { "Data Mem ", u8"数据内存 ", u8"數據內存 ", "Data Mem ", nullptr, u8"Mémoire Données ", "Dato Mem " } },
        { Table::label, 212, { "System Data Directory :", u8"系统数据目录 ：", u8"系統數據目錄 ：", "System Data Verzeichnis", nullptr, u8"Répertoire Données Système :", "Directorio Datos Sistema :" } },
        { Table::label, 382, { "System Data Directory :", u8"系统数据目录：", u8"系統數據目錄：", "System Data Verzeichnis", nullptr, u8"Répertoire Données Système", "Directorio datos Sistema :" } },
        { Table::label, 313, { "Online Control", u8"在线控制", u8"在線控制", "Control Online", nullptr, u8"Contrôle Online", nullptr } },
        { Table::label, 338, { "Card Slot ", u8"卡插槽 ", u8"卡插糟 ", "Kartenplatz", nullptr, "Slot pour Carte", "Ranura tarjeta" } },
        { Table::label, 569, { "Company :", u8"公司名称：", u8"公司名稱：", "Firmen :", "Firma : ", u8"Société :", "Empresa :" } },
        { Table::label, 770, { "Start ", u8"开始", u8"開始", "Start ", nullptr, nullptr, nullptr } },
        { Table::label, 771, { "Stop ", u8"停止", u8"停止", "Stopp ", nullptr, nullptr, nullptr } },
        { Table::label, 800, { "External Memory :", u8"外部内存 :", u8"外部記憶體 :", "External Memory", nullptr, nullptr, nullptr } },
        { Table::label, 956, { "Auto startup app:", u8"自动启动应用：", u8"自動啟動應用：", nullptr, nullptr, u8"Application au démarrage automatique :", "Incializar App:" } },
        { Table::label, 958, { "Identify", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } },
        { Table::message, 12, { "Device \"", u8"设备 \"", u8"設備 \"", u8"Gerät \"", nullptr, "Appareil \"", "Dispositivo \"" } },
        { Table::message, 36, { "\nDo you want to proceed?", u8"\n你要继续？", u8"\n你要繼續？", u8"\nMöchten Sie fortfahren?", nullptr, "\nVoulez-vous continuer ?", u8"\n¿Desea continuar?" } },
        { Table::message, 202, { "Wing", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } },
        { Table::message, 414, { ".", u8". 无法在卡中添加更多模拟点。", u8". 無法在卡中添加更多模擬點。", nullptr, nullptr, nullptr, nullptr } },
        { Table::tooltip, 38, { "Maximize Window", u8"最大化窗口", nullptr, "Fenster maximieren", nullptr, nullptr, nullptr } },
        { Table::tooltip, 84, { "DSP processing resource usage (MIPS) in core ", u8"DSP处理资源使用（MIPS）情况 ", u8"DSP處理資源使用（MIPS）情況 ", "DSP Prozessorauslastung (MIPS) in Kern ", nullptr, nullptr, nullptr } },
    };

    for (auto& c : cases)
    {
        auto& shape = shapeOf (c.table);

        for (int language = 0; language < XTextTable::C_numLanguages; ++language)
        {
            auto* expected = c.cells[language] != nullptr ? c.cells[language] : c.cells[english];

            EXPECT_EQ (shape.cells[c.id][language].isEmpty(), c.cells[language] == nullptr)
                << "row " << c.id << " language " << language;
            EXPECT_EQ (XTextTable::XlookUp (shape.cells, shape.numRows, language, c.id, XTextTable::XemptyText()),
                       utf8 (expected))
                << "row " << c.id << " language " << language;
        }
    }
}

TEST (TextTableRows, EnglishCellsHoldTheirTextsLetterForLetter)
{
    struct Case { Table table; int id; const char* text; };

    const Case cases[] =
    {
        { Table::label, 0, "Network View" },
        { Table::label, 79, "Ok" },
        { Table::label, 168, "Interface " },
        { Table::label, 176, "Network View: Devices detected on all network interfaces: " },
        { Table::label, 184, "You can Drag & Drop single or multiple IO points to connect up Dante flow.\n\nOr you can click on the matrix point to connect or disconnect flow" },
        { Table::label, 499, "Change 3rd Party Control Object Name : \"" },
        { Table::label, 583, "Quelta" },
        { Table::label, 624, "FIRMWARE UPDATE IN PROGRESS.\nThis may take up to 10 minutes.\nDO NOT power off the device. When complete,\ndevice will come back online.\n \n " },
        { Table::label, 673, u8"Parameter Read Mode sets type of data transfer from DSP to the Tactra UI. For complex Tactra designs that include more than 20 DSP-driven parameters, select ‘All Parameters’ to improve performance, otherwise select ‘Panel-Defined'" },
        { Table::label, 675, "    WARNING       Device Physical card configuration does not match with Design." },
        { Table::label, 990, "Device Resource Usage" },
        { Table::message, 0, "Please select the project file to open." },
        { Table::message, 13, "\" is NOT ONLINE, will skip loading this device." },
        { Table::message, 20, "Starting Application.\n\nPlease Wait... " },
        { Table::message, 61, "Quelta Dadazadu\n" },
        { Table::message, 351, "IP or gateway or subnet mask address cannot be 0.0.0.0. Please fix the issue and try again." },
        { Table::message, 352, "IP and gateway need to be on the same network segment. Please fix the issue and try again." },
        { Table::message, 404, " which is larger than the max number of Tap defined in FIR filter. Either increase the number of Tap or decrease the number of coefficients in file." },
        { Table::tooltip, 0, "Device not Online." },
        { Table::tooltip, 21, "Arrange opened windows in Tile mode\n(Available only when opened windows is less than or equal to 4)" },
        { Table::tooltip, 161, "Device option card slot for Dante interface." },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (shapeOf (c.table).cells[c.id][english], utf8 (c.text)) << "row " << c.id;
    }

    // Rows whose wording is this edition's own point to no web address.
    for (auto* text : { &XLiteral::C_Literal[294][english], &XLiteral::C_Literal[493][english], &XLabelText::C_LabelText[939][english] })
    {
        EXPECT_TRUE (text->isNotEmpty());
        EXPECT_FALSE (text->containsIgnoreCase ("http") || text->containsIgnoreCase ("www."));
    }
}

TEST (TextTableRows, ColumnsHoldEnglishTheTranslationsAndOnlyTheGivenCellsElsewhere)
{
    // Besides English, a column without a translation file holds only the cells given for the
    // rows shown in all seven languages; every other row reads English in that language.
    for (auto& shape : shapes)
    {
        int filled[XTextTable::C_numLanguages] {};
        int emptyRows = 0;

        for (int id = 0; id < shape.numRows; ++id)
        {
            auto& row = shape.cells[id];
            bool any = false;

            for (int language = 0; language < XTextTable::C_numLanguages; ++language)
            {
                if (row[language].isEmpty())
                    continue;

                any = true;
                ++filled[language];
                EXPECT_FALSE (row[language].trim().isEmpty()) << "blank cell, row " << id;

                if (language != english && ! isTranslatedColumn (language))
                    EXPECT_TRUE (isGivenInAllLanguages (shape, id)) << "row " << id << " language " << language;
            }

            // A row is either empty throughout or has its English text.
            EXPECT_TRUE (! any || row[english].isNotEmpty()) << "row " << id;
            emptyRows += any ? 0 : 1;
        }

        EXPECT_EQ (emptyRows, shape.emptyRows);

        for (int language = 0; language < XTextTable::C_numLanguages; ++language)
            EXPECT_EQ (filled[language], shape.filled[language]) << "table " << (int) shape.table << " language " << language;
    }

    // The Italian column holds label 569 and nothing else.
    for (auto& shape : shapes)
        for (int id = 0; id < shape.numRows; ++id)
            EXPECT_EQ (shape.cells[id][italian].isNotEmpty(), shape.table == Table::label && id == 569)
                << "table " << (int) shape.table << " row " << id;
}

TEST (TextTableRows, TranslatedColumnsFillTheirRangesOfRows)
{
    // How many cells of each range of ids a translated column fills; outside these ranges it
    // fills none (the tooltips only up to 33, the messages only up to 280).
    struct Range { Table table; int first, last; int language; int filled; };

    const Range ranges[] =
    {
        { Table::label,     0, 199, french, 186 }, { Table::label,   200, 399, french, 197 },
        { Table::label,   400, 599, french, 197 }, { Table::label,   600, 799, french, 108 },
        { Table::label,   800, 990, french,   2 },
        { Table::message,   0, 248, french, 241 }, { Table::message, 249, 280, french,  31 },
        { Table::message, 281, 496, french,   0 },
        { Table::tooltip,   0,  33, french,  34 }, { Table::tooltip,  34, 230, french,   0 },
        { Table::label,     0, 199, spanish, 186 }, { Table::label,   200, 399, spanish, 198 },
        { Table::label,   400, 599, spanish, 197 }, { Table::label,   600, 799, spanish, 108 },
        { Table::label,   800, 990, spanish,   2 },
        { Table::message,   0, 248, spanish, 241 }, { Table::message, 249, 280, spanish,  32 },
        { Table::message, 281, 496, spanish,   0 },
        { Table::tooltip,   0,  33, spanish,  34 }, { Table::tooltip,  34, 230, spanish,   0 },
        // German labels end at 840 (none in 825 to 827); German messages at 400.
        { Table::label,   800, 840, german,  29 }, { Table::label,   841, 990, german,   0 },
        { Table::message, 249, 400, german, 133 }, { Table::message, 401, 496, german,   0 },
        { Table::message,   0, 248, german, 234 },
        // From label 954 on only 955, 956 and 960 are Chinese; no message from 473 on is.
        { Table::label,   954, 990, simplifiedChinese, 3 }, { Table::label, 954, 990, traditionalChinese, 3 },
        { Table::message, 249, 496, simplifiedChinese, 209 }, { Table::message, 249, 496, traditionalChinese, 209 },
        { Table::message, 473, 496, simplifiedChinese, 0 }, { Table::message, 473, 496, traditionalChinese, 0 },
    };

    for (auto& r : ranges)
    {
        auto& shape = shapeOf (r.table);
        int filled = 0;

        for (int id = r.first; id <= r.last; ++id)
            filled += shape.cells[id][r.language].isNotEmpty() ? 1 : 0;

        EXPECT_EQ (filled, r.filled) << "table " << (int) r.table << " ids " << r.first << " to " << r.last << " language " << r.language;
    }
}

TEST (TextTableRows, CellsLeftEmptyReadEnglishInThoseLanguages)
{
    struct Case { Table table; std::vector<int> ids; std::vector<int> languages; };

    const std::vector<int> allTranslations { simplifiedChinese, traditionalChinese, german, italian, french, spanish };

    const Case cases[] =
    {
        { Table::label,   { 103, 132, 133, 137, 603, 722, 954, 958, 978, 979, 980, 981, 982, 983, 984, 985, 986 }, allTranslations },
        { Table::label,   { 825, 826, 827, 850, 929, 932, 934 },  { german } },
        { Table::label,   { 35, 51, 59, 345, 484, 594, 599 },     { german } },
        { Table::label,   { 153, 155, 156 },                      { german, french, spanish } },
        { Table::label,   { 159 },                                { simplifiedChinese, traditionalChinese } },
        { Table::label,   { 344, 396 },                           { french } },
        { Table::label,   { 313 },                                { spanish } },
        { Table::label,   { 597, 598, 599, 724, 725, 770, 771, 772, 782 }, { french, spanish } },
        { Table::label,   { 757 },                                { traditionalChinese, french, spanish } },
        { Table::label,   { 841, 990 },                           { german, french, spanish } },
        { Table::label,   { 954 },                                { french, spanish } },
        { Table::label,   { 957, 961, 989 },                      { simplifiedChinese, traditionalChinese } },
        { Table::message, { 202, 203, 204, 473, 480, 496 },       allTranslations },
        { Table::message, { 23 },                                 { simplifiedChinese, traditionalChinese, german } },
        { Table::message, { 228, 229, 230, 231, 233, 235, 259, 290, 312, 313, 315, 360, 361, 410, 450, 455, 456, 472 }, { german } },
        { Table::message, { 397 },                                { simplifiedChinese, traditionalChinese } },
        { Table::message, { 474, 475, 476, 477, 482, 483, 484, 485, 486, 489, 491 }, { simplifiedChinese, traditionalChinese, german } },
        { Table::message, { 254, 281, 400 },                      { french } },
        { Table::message, { 281, 400 },                           { spanish } },
        { Table::tooltip, { 38 },                                 { traditionalChinese, french, spanish } },
        { Table::tooltip, { 34, 172, 230 },                       { french, spanish } },
        { Table::tooltip, { 221, 225, 230 },                      { simplifiedChinese, traditionalChinese, german } },
    };

    for (auto& c : cases)
    {
        auto& shape = shapeOf (c.table);

        for (int id : c.ids)
        {
            ASSERT_TRUE (shape.cells[id][english].isNotEmpty()) << "row " << id;

            for (int language : c.languages)
            {
                EXPECT_TRUE (shape.cells[id][language].isEmpty()) << "row " << id << " language " << language;
                EXPECT_EQ (&XTextTable::XlookUp (shape.cells, shape.numRows, language, id, XTextTable::XemptyText()),
                           &shape.cells[id][english]) << "row " << id << " language " << language;
            }
        }
    }
}

TEST (TextTableRows, TranslationsKeepTheBlanksThatJoinFragments)
{
    // Fragments are joined to names and numbers without a separator of their own, so a
    // translation keeps the blanks and line breaks at both ends of its English cell. These given
    // cells differ on purpose and are checked as given below.
    const std::pair<Table, int> deliberate[] =
    {
        { Table::label, 176 }, { Table::label, 275 }, { Table::label, 338 }, { Table::label, 569 },
        { Table::label, 770 }, { Table::label, 771 }, { Table::message, 13 }, { Table::message, 228 }, { Table::message, 356 },
        { Table::tooltip, 21 },
    };

    auto isDeliberate = [&] (Table table, int id)
    {
        for (auto& d : deliberate)
            if (d.first == table && d.second == id)
                return true;

        return false;
    };

    // Only cells given for the rows shown in all languages may differ; no translator's cell can.
    for (auto& d : deliberate)
        EXPECT_TRUE (isGivenInAllLanguages (shapeOf (d.first), d.second)) << "row " << d.second;

    // Blanks, tabs and line breaks, including the no-break and ideographic spaces.
    const juce::String blanks = utf8 (u8" \t\n\r\u00a0\u3000");
    // Each end written out, so that a failure shows which blanks differ.
    auto shown = [] (const juce::String& s)
    {
        return "[" + s.replace ("\n", "\\n").replace ("\t", "\\t").replace ("\r", "\\r") + "]";
    };
    auto lead = [&] (const juce::String& s) { return shown (s.substring (0, s.length() - s.trimCharactersAtStart (blanks).length())); };
    auto trail = [&] (const juce::String& s) { return shown (s.substring (s.trimCharactersAtEnd (blanks).length())); };

    int compared = 0;

    for (auto& shape : shapes)
    {
        for (int id = 0; id < shape.numRows; ++id)
        {
            auto& row = shape.cells[id];

            if (isDeliberate (shape.table, id))
                continue;

            for (int language = 1; language < XTextTable::C_numLanguages; ++language)
            {
                if (row[language].isEmpty())
                    continue;

                ++compared;
                EXPECT_EQ (lead (row[language]), lead (row[english])) << "table " << (int) shape.table << " row " << id << " language " << language;
                EXPECT_EQ (trail (row[language]), trail (row[english])) << "table " << (int) shape.table << " row " << id << " language " << language;
            }
        }
    }

    EXPECT_GT (compared, 0);

    // Given cells whose ends carry the join: label 161, message 36 and tooltip 84.
    for (int language : { english, simplifiedChinese, traditionalChinese, german, french, spanish })
    {
        EXPECT_TRUE (XLabelText::C_LabelText[161][language].endsWith (" ")) << language;
        EXPECT_TRUE (XLiteral::C_Literal[36][language].startsWith ("\n")) << language;
    }

    for (int language : { english, simplifiedChinese, traditionalChinese, german })
        EXPECT_TRUE (XTooltips::C_Tooltips[84][language].endsWith (" ")) << language;

    // The deliberate ones, as the showing code joins them (each part read with its own fallback).
    auto read = [] (Table table, int language, int id)
    {
        auto& shape = shapeOf (table);
        return XTextTable::XlookUp (shape.cells, shape.numRows, language, id, XTextTable::XemptyText());
    };

    EXPECT_EQ (read (Table::label, english, 338) + "1", "Card Slot 1");
    EXPECT_EQ (read (Table::label, simplifiedChinese, 338) + "1", utf8 (u8"卡插槽 1"));
    EXPECT_EQ (read (Table::label, german, 338) + "1", "Kartenplatz1");
    EXPECT_EQ (read (Table::label, spanish, 338) + "1", "Ranura tarjeta1");
    EXPECT_EQ (read (Table::label, french, 284) + "1", utf8 (u8"Entrée 1"));
    EXPECT_EQ (read (Table::label, french, 285) + "1", "Sortie 1");
    EXPECT_EQ (read (Table::label, spanish, 284) + "1", "Entrada 1");

    EXPECT_EQ (read (Table::label, german, 770) + read (Table::label, german, 772), "Start Netzwerkstatistik");
    EXPECT_EQ (read (Table::label, simplifiedChinese, 770) + read (Table::label, simplifiedChinese, 772), utf8 (u8"开始网络统计"));
    EXPECT_EQ (read (Table::label, french, 771) + read (Table::label, french, 772), "Stop Network Statistic");
    EXPECT_EQ (read (Table::label, german, 771) + read (Table::label, german, 772), "Stopp Netzwerkstatistik");
    EXPECT_EQ (read (Table::label, simplifiedChinese, 771) + read (Table::label, simplifiedChinese, 772), utf8 (u8"停止网络统计"));
    EXPECT_EQ (read (Table::label, traditionalChinese, 771) + read (Table::label, traditionalChinese, 772), utf8 (u8"停止網路統計"));

    EXPECT_EQ (read (Table::label, italian, 569), "Firma : ");
    EXPECT_EQ (read (Table::label, english, 569), "Company :");
    EXPECT_TRUE (read (Table::label, spanish, 275).endsWith (utf8 (u8"¡Por favor, espere! ")));
    EXPECT_TRUE (read (Table::label, german, 176).endsWith ("Netzwerk:"));
    EXPECT_TRUE (read (Table::label, english, 176).endsWith ("interfaces: "));

    EXPECT_EQ (read (Table::message, english, 356) + "X" + read (Table::message, english, 357),
               "Too Many DSP module of type :X. Please reduce the number of DSP module of this type.");
    EXPECT_EQ (read (Table::message, german, 356) + "X" + read (Table::message, german, 357),
               "Zu viele DSP Module - Typ : X. Bitte verwenden Sie weniger von diesen Modulen.");

    // The Spanish and French cells of 13 and 228 begin with a blank, so the quote that 12 opens stays open.
    EXPECT_TRUE ((read (Table::message, english, 12) + "Mixer" + read (Table::message, english, 228)).startsWith ("Device \"Mixer\" has detected"));
    EXPECT_TRUE ((read (Table::message, spanish, 12) + "Mixer" + read (Table::message, spanish, 228)).startsWith (utf8 (u8"Dispositivo \"Mixer posee una versión")));
    EXPECT_TRUE ((read (Table::message, spanish, 12) + "Mixer" + read (Table::message, spanish, 13)).startsWith (utf8 (u8"Dispositivo \"Mixer NO está ONLINE")));
    EXPECT_TRUE ((read (Table::message, german, 12) + "Mixer" + read (Table::message, german, 228)).startsWith (utf8 (u8"Gerät \"Mixer\" has detected")));

    EXPECT_EQ (read (Table::tooltip, german, 84) + "2.", "DSP Prozessorauslastung (MIPS) in Kern 2.");

    // German fragments join to whole sentences as the showing code puts them together.
    EXPECT_EQ (read (Table::label, german, 284) + "1", "Eingang 1");
    // 229 reads English under German, as 228 does.
    EXPECT_TRUE ((read (Table::message, german, 12) + "Mixer" + read (Table::message, german, 229)).startsWith (utf8 (u8"Gerät \"Mixer\" is password protected")));
    EXPECT_EQ (read (Table::message, german, 99).fromLastOccurrenceOf ("\n", false, false) + "\"A\"" + read (Table::message, german, 100) + "\"B\""
                 + read (Table::message, german, 36),
               utf8 (u8"Umbenennen des Geräts \"A\" in \"B\"\nMöchten Sie fortfahren?"));
    EXPECT_TRUE (read (Table::tooltip, french, 21).endsWith ("4  "));
    EXPECT_TRUE (read (Table::tooltip, english, 21).endsWith ("4)"));
}

TEST (TextTableRows, RowsWithTheSameEnglishTextStaySeparate)
{
    const std::vector<std::vector<int>> sameLabels
    {
        { 4, 165 }, { 65, 76 }, { 111, 134 }, { 115, 151 }, { 143, 762 }, { 207, 411 },
        { 212, 382 }, { 656, 913 }, { 744, 932 }, { 899, 904 },
    };

    for (auto& ids : sameLabels)
    {
        EXPECT_TRUE (XLabelText::C_LabelText[ids[0]][english].isNotEmpty()) << ids[0];
        EXPECT_EQ (XLabelText::C_LabelText[ids[0]][english], XLabelText::C_LabelText[ids[1]][english]) << ids[0];
    }

    // Each row keeps its own cells: 212 and 382 read the same English but differ in translation.
    EXPECT_EQ (XLabelText::C_LabelText[212][french], utf8 (u8"Répertoire Données Système :"));
    EXPECT_EQ (XLabelText::C_LabelText[382][french], utf8 (u8"Répertoire Données Système"));
    EXPECT_NE (XLabelText::C_LabelText[212][simplifiedChinese], XLabelText::C_LabelText[382][simplifiedChinese]);
    EXPECT_EQ (XLabelText::C_LabelText[212][spanish], "Directorio Datos Sistema :");
    EXPECT_EQ (XLabelText::C_LabelText[382][spanish], "Directorio datos Sistema :");

    // 207 and 411 read the same English; each has its own translated cells: the palette's
    // category (411) keeps the English words in German.
    for (int id : { 207, 411 })
        EXPECT_EQ (XTextTable::XlookUp (XLabelText::C_LabelText, XLabelText::C_numRows, french, id, XTextTable::XemptyText()), utf8 (u8"Éléments de dessin"));

    EXPECT_EQ (XLabelText::C_LabelText[207][german], "Optische/grafische Elemente");
    EXPECT_EQ (XLabelText::C_LabelText[411][german], "Drawing Elements");

    for (int id : { 202, 203, 204 })
        for (int language = 0; language < XTextTable::C_numLanguages; ++language)
            EXPECT_EQ (XTextTable::XlookUp (XLiteral::C_Literal, XLiteral::C_numRows, language, id, XTextTable::XemptyText()), "Wing");
}

TEST (TextTableRows, TheProgramsOwnRowsAreTranslatedInEveryReviewedLanguage)
{
    // The rows after each table's last listed row hold the program's own texts: each has its
    // English cell and a cell in every column with a translation file, Italian reading English.
    struct Own { Table table; int first; int numRows; };
    const Own owns[] = { { Table::label, 991, XLabelText::C_numRows }, { Table::message, 497, XLiteral::C_numRows },
                         { Table::tooltip, 231, XTooltips::C_numRows } };

    int rows = 0;

    for (const auto& own : owns)
    {
        auto& shape = shapeOf (own.table);

        for (int id = own.first; id < own.numRows; ++id, ++rows)
        {
            auto& row = shape.cells[id];
            ASSERT_TRUE (row[english].isNotEmpty()) << "row " << id;
            EXPECT_TRUE (row[italian].isEmpty()) << "row " << id;

            for (int language : { simplifiedChinese, traditionalChinese, german, french, spanish })
            {
                EXPECT_TRUE (row[language].isNotEmpty()) << "row " << id << " language " << language;
                EXPECT_NE (row[language], row[english]) << "row " << id << " language " << language;
            }
        }
    }

    EXPECT_EQ (rows, 3 + 33 + 2);

    // What the code joins with names and numbers keeps its quotes and blanks in every language.
    for (int language : { english, simplifiedChinese, german, french })
    {
        EXPECT_TRUE (XLiteral::C_Literal[500][language].endsWith ("\"")) << language;
        EXPECT_TRUE (XLiteral::C_Literal[501][language].startsWith ("\"")) << language;
        EXPECT_TRUE (XLiteral::C_Literal[513][language].endsWith ("\n\n")) << language;
    }

    EXPECT_EQ (XLabelText::C_LabelText[992][german], "Anzeigen");
    EXPECT_EQ (XTooltips::C_Tooltips[231][simplifiedChinese], utf8 (u8"此设备型号在网络模式中没有控制面板。"));
}

TEST (TextTableRows, TheFixedFrenchOfflineIntervalReadsADashNotAMisdecodedLetter)
{
    // The fixed French cell came with an en dash decoded in the wrong code page ("ñ").
    EXPECT_EQ (XLabelText::C_LabelText[266][french], utf8 (u8"Excellent – Réseau filaire sans perte de paquets"));
}
