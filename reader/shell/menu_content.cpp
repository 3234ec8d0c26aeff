// The table of contents of both pages, in drawing order. Texts are written
// here in UTF-8 and become code page 437 bytes once, at first use.
#include "common/cp437.h"
#include "reader/shell/menu_pages.h"

namespace {

// One row of the table in a form a constant expression can hold: UTF-8 text as plain pointers,
// with the kind chosen by isSlot. A slot uses column, row, fileName and viewer; a heading uses x
// and y, and its other fields keep the values Heading gives them.
struct ContentLine {
    uint8_t page;
    bool isSlot;
    uint8_t column, row;  // slots
    int16_t x, y;         // headings
    const char* text;
    const char* fileName;
    ViewerKind viewer;
};

// Grid cell, not pixels: SlotX and SlotY place it, column 0 at x 30 and any other at 320, y at 230
// + 10 * row + 5 * page. Slot(0, 0, 3, ...) lands at 30, 260; Slot(1, 1, 20, ...) at 320, 435.
// Values are narrowed to uint8_t without a check.
constexpr ContentLine Slot(int page, int column, int row, const char* title, const char* fileName,
                           ViewerKind viewer = ViewerKind::TextArticle) {
    return {static_cast<uint8_t>(page),
            true,
            static_cast<uint8_t>(column),
            static_cast<uint8_t>(row),
            0,
            0,
            title,
            fileName,
            viewer};
}

// Pixels given directly, so a heading takes no cell in slotUsed; in the table each heading's y
// falls between slot rows that the same column leaves free, e.g. 245 on page 0 between rows 1 and
// 2 of column 0, neither of which has a slot.
constexpr ContentLine Heading(int page, int x, int y, const char* text) {
    return {static_cast<uint8_t>(page), false, 0, 0, static_cast<int16_t>(x), static_cast<int16_t>(y), text, "",
            ViewerKind::TextArticle};
}

constexpr ViewerKind kPicture256 = ViewerKind::Picture256;
constexpr ViewerKind kPicture16 = ViewerKind::Picture16;

// Order matters: DrawTitles and FindSlotAt walk this table front to back, so entries are drawn in
// this order and, should two slots share a cell, the earlier one answers the pointer. The last
// slot has an empty file name and opens no file; its viewer kind makes OpenSlot quit.
constexpr ContentLine kContent[] = {
    // Page 0
    Slot(0, 0, 0, "Vorwort zu dieser Ausgabe", "vorwuerg.bmt"),
    Heading(0, 30, 245, "Rund um den Compi"),
    Slot(0, 0, 3, "Assembly `94-Nachlese", "asm94.bmt"),
    Slot(0, 0, 4, "Englische PC-Zeitschriften", "gb_mags.bmt"),
    Slot(0, 0, 5, "Aktuelles aus der Szene", "szene8.bmt"),
    Slot(0, 0, 6, "Prolog-Kurs mit Tavernoquillaxe", "prolog.bmt"),
    Slot(0, 0, 7, "Pokrans Assembler-Kurs", "asmk3.bmt"),
    Slot(0, 0, 8, "Test: Shareware-CDs", "cdtest.bmt"),
    Slot(0, 0, 9, "Der Epson Stylus Color", "stylus.bmt"),
    Slot(0, 0, 10, "Test: Hocus Pocus (Apogee)", "hocus.bmt"),
    Slot(0, 0, 11, "Die Yellowpoint-Codes", "codes.bmt"),
    Slot(0, 0, 12, "Verschlüsselungsprogramm PGP", "pgp.bmt"),
    Slot(0, 0, 13, "Kampf der Giganten", "riesen.bmt"),
    Slot(0, 0, 14, "Neues auf dem Spielemarkt", "new_gam.bmt"),
    Slot(0, 0, 15, "Ein Fidosüchtiger berichtet", "fido.bmt"),
    Slot(0, 0, 16, "Test: Crosspoint Pointsoftware", "point.bmt"),
    Slot(0, 0, 17, "Das Ende der Floppy-Disks(?)", "floppys.bmt"),
    Slot(0, 0, 18, "Neue Viren beleuchtet", "viren.bmt"),
    Slot(0, 0, 19, "Ein GvG-Opfer berichtet (3)", "gvg.bmt"),
    Slot(0, 0, 20, "`ne Antwort auf den Manto-Brief", "lbrian.bmt"),
    Slot(0, 1, 0, "Die Siedler unter der Lupe", "siedler.bmt"),
    Slot(0, 1, 1, "Computer und Segelsport", "segel.bmt"),
    Slot(0, 1, 2, "Dein Compi in 3 Jahren...", "wozu.pcx", kPicture256),
    Heading(0, 320, 275, "Technik/Tips und Tricks/..."),
    Slot(0, 1, 6, "Die Baschtelecke", "baschtl.bmt"),
    Slot(0, 1, 7, "Aus dem Logbuch des Cpt. Talvoss", "bluff.bmt"),
    Heading(0, 320, 335, "Psychologie und Parapsychologie"),
    Slot(0, 1, 12, "Fragen Sie Dr. Schrott", "schrott.bmt"),
    Slot(0, 1, 13, "Eisenbahntalk", "etalk.bmt"),
    Heading(0, 320, 395, "Globetrottel-Special"),
    Slot(0, 1, 18, "Reisebericht der Tarvier", "irland1.bmt"),
    Slot(0, 1, 19, "Praktische Tips", "irland2.bmt"),
    Slot(0, 1, 20, "Überleben in Dublin", "irland3.bmt"),
    // Page 1
    Heading(1, 30, 230, "Alles, jedes und mehr"),
    Slot(1, 0, 1, "Ein Psychopath meldet sich zu Wort", "arschi8.bmt"),
    Slot(1, 0, 2, "Dusty Kanels Tierleben", "tier.bmt"),
    Slot(1, 0, 3, "Triathlon", "tri.bmt"),
    Slot(1, 0, 4, "Heuchelei mit Anzug und Krawatte", "glashaus.bmt"),
    Slot(1, 0, 5, "Globetrottel: Wien", "wien.bmt"),
    Slot(1, 0, 6, "Polizeibericht Tschechien", "tschech.bmt"),
    Slot(1, 0, 7, "Du darfst wieder \"wählen\"", "e_wahl.bmt"),
    Slot(1, 0, 8, "Die Alltime-Kinocharts", "kino.bmt"),
    Slot(1, 0, 9, "Legalize ALL and NOW!?!", "legalize.bmt"),
    Slot(1, 0, 10, "Interview mit NO SPORTS", "nosports.bmt"),
    Slot(1, 0, 11, "Exoten-Parteien", "expart.bmt"),
    Slot(1, 0, 12, "Die Nation im Lottowahn", "lotto.bmt"),
    Heading(1, 30, 370, "Artworks"),
    Slot(1, 0, 15, "Vorwort äh -bild", "artwork8.pcx", kPicture256),
    Slot(1, 0, 16, "Vesk: Vesk", "vesk.pcx", kPicture256),
    Slot(1, 0, 17, "Lumbertaskin: Im Wald", "imwald.pcx", kPicture16),
    Slot(1, 0, 18, "Grovalen: N-Factor", "art1.pcx", kPicture16),
    Slot(1, 0, 19, "Ottar Fenk: No Sports", "nosports.pcx", kPicture256),
    Heading(1, 320, 230, "Brief-und Rollenspiele"),
    Slot(1, 1, 1, "Vorwort zu noch `ner neuen Rubi", "dsav.bmt"),
    Slot(1, 1, 2, "Funpoints bei DSA", "dsa1.bmt"),
    Slot(1, 1, 3, "Roleplaying in Britain", "dsa2.bmt"),
    Heading(1, 320, 280, "Der ganze Rest"),
    Slot(1, 1, 6, "Das Tarvimor-Lexikon", "lexi.bmt"),
    Slot(1, 1, 7, "Die (A)-Records-Tapeliste", "arec.lst"),
    Slot(1, 1, 8, "Tavernoquillaxes Sammelsurium", "sammel.bmt"),
    Slot(1, 1, 9, "Sindras Chart-Ecke", "vor8.bmt"),
    Slot(1, 1, 10, "Die aktuellen Charts", "charts8.bmt"),
    Slot(1, 1, 11, "Platte Tests", "andere.bmt"),
    Slot(1, 1, 12, "Die Kleinanzeigen", "anzis.bmt"),
    Slot(1, 1, 13, "Die Kochecke", "koch.bmt"),
    Slot(1, 1, 14, "Wir über uns", "wir1.bmt"),
    Slot(1, 1, 15, "Impressum", "kv8impr.pcx", kPicture256),
    Slot(1, 1, 20, "Ende!!!", "", ViewerKind::QuitEntry),
};

// Starts from an all-false table and sets one cell for each slot, indexed [page][row][column];
// headings are skipped. A cell named twice is simply set twice.
constexpr SlotTable UsedCells() {
    SlotTable used{};
    for (const ContentLine& line : kContent)
        if (line.isSlot) used[line.page][line.row][line.column] = true;
    return used;
}

// Converts both strings of a slot, or the heading's text, to code page 437; the half the line does
// not use stays value-initialised from the braces above.
MenuEntry ToEntry(const ContentLine& line) {
    MenuEntry entry{};
    entry.isSlot = line.isSlot;
    if (line.isSlot) {
        entry.slot = {line.page, line.column, line.row, ToCp437(line.text), ToCp437(line.fileName), line.viewer};
    } else {
        entry.heading = {line.page, line.x, line.y, ToCp437(line.text)};
    }
    return entry;
}

}  // namespace

// Derived from the table at compile time, so that the two cannot drift apart.
constinit const SlotTable slotUsed = UsedCells();

const std::vector<MenuEntry>& MenuEntries() {
    // Built on the first call and kept for the program's life, so the conversion runs once; the
    // vector is never changed afterwards, so the MenuSlot pointers FindSlotAt hands out into it
    // stay valid.
    static const std::vector<MenuEntry> entries = [] {
        std::vector<MenuEntry> all;
        for (const ContentLine& line : kContent) all.push_back(ToEntry(line));
        return all;
    }();
    return entries;
}
