/*
 * Builds the colours dialog around copies of the client's palette and colour classes: a list of
 * classes on the left, and on the right a grid of checkable palette swatches, an edit button and a
 * sample label. Each control changes only those copies and then calls refresh(), which repaints
 * every swatch and class icon, checks the chosen class's swatch and paints the sample. Only
 * apply() writes the copies back, through set_colours. start_dark_on_dark_desktop is a separate
 * start-up helper that switches the client to the Dark scheme on a first run when the desktop's
 * window colour is dark.
 */
#include "colour_dialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

#include "core/client.h"
#include "core/text.h"
#include "display/colour_schemes.h"
#include "display/colour_settings.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

// The side of each swatch icon in pixels; it also sets the sample label's minimum height, 3 * 22 /
// 2 = 33.
constexpr int kSwatchSize = 22;
// Swatches per grid row: entry i goes to row i / 8, column i % 8, so entry 10 sits at row 1,
// column 2.
constexpr int kSwatchColumns = 8;

// Classes that colour an area, with the class of the text drawn on it.
struct AreaClasses {
    const char* area;
    const char* text;
};
// When the chosen class is either half of one of these pairs, the sample shows that pair's area
// colour behind that pair's text colour.
constexpr AreaClasses kAreas[] = {
    {"Background", "Normal text"}, {"Editbox", "Editbox text"}, {"Listbox", "Listbox text"}};

// The icon is a solid square with a dark grey outline. The rectangle is drawn at size minus one so
// its right and bottom edges stay inside the pixmap.
QIcon swatch_icon(const QColor& colour) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    return QIcon(pixmap);
}

} // namespace

// palette and classes are copies taken from the client here. Nothing reaches the client until
// apply().
ColourDialog::ColourDialog(Client& c, QWidget* parent)
    : QDialog(parent), c(c), palette(c.palette), classes(c.colour_classes) {
    setWindowTitle(QStringLiteral("Orlo Colours"));
    // The default picker. edit_entry reads pick_colour only when it runs, so a caller can replace
    // it after construction.
    pick_colour = [](const QColor& initial, QWidget* owner) {
        return QColorDialog::getColor(initial, owner, QStringLiteral("Palette colour"));
    };
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    column->addLayout(row, 1);

    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("classes"));
    for (const ColourClass& entry : classes.table) list->addItem(QString::fromLatin1(entry.name));
    row->addWidget(list, 1);

    auto* right = new QVBoxLayout;
    row->addLayout(right);
    auto* box = new QGroupBox(QStringLiteral("Palette"), this);
    auto* grid = new QGridLayout(box);
    swatches = new QButtonGroup(this);
    // The group is exclusive, so checking the chosen class's swatch in refresh() unchecks the one
    // checked before.
    swatches->setExclusive(true);
    for (int i = 0; i < numcolors; ++i) {
        auto* button = new QToolButton(box);
        button->setCheckable(true);
        button->setIconSize(QSize(kSwatchSize, kSwatchSize));
        button->setObjectName(QStringLiteral("swatch%1").arg(i));
        // Each button's id is its palette index, and idClicked hands that index to
        // set_class_index.
        swatches->addButton(button, i);
        // A click gives the entry to the chosen class; a right-click
        // changes the entry's colour.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this, [this, i] { edit_entry(i); });
        grid->addWidget(button, i / kSwatchColumns, i % kSwatchColumns);
    }
    right->addWidget(box);
    auto* edit = new QPushButton(QStringLiteral("&Edit colour..."), this);
    edit->setObjectName(QStringLiteral("edit_colour"));
    right->addWidget(edit);
    sample = new QLabel(QStringLiteral("  Sample text  "), this);
    sample->setAutoFillBackground(true);
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumHeight(3 * kSwatchSize / 2);
    right->addWidget(sample);
    right->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* defaults = buttons->addButton(QStringLiteral("&Default"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("default"));
    QPushButton* dark = buttons->addButton(QStringLiteral("Dar&k"), QDialogButtonBox::ResetRole);
    dark->setObjectName(QStringLiteral("dark"));
    dark->setToolTip(QStringLiteral("Light text on a dark background"));
    column->addWidget(buttons);

    // Any change of class row repaints, so the checked swatch and the sample follow the list.
    connect(list, &QListWidget::currentRowChanged, this, [this] { refresh(); });
    connect(swatches, &QButtonGroup::idClicked, this, [this](int index) { set_class_index(index); });
    // With no swatch checked, checkedId() is -1 and the button does nothing.
    connect(edit, &QPushButton::clicked, this, [this] {
        if (swatches->checkedId() >= 0) edit_entry(swatches->checkedId());
    });
    connect(defaults, &QPushButton::clicked, this, [this] { restore_defaults(); });
    connect(dark, &QPushButton::clicked, this, [this] { use_scheme(ColourScheme::Dark); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first class starts chosen. A change of row runs refresh() through the connection above.
    list->setCurrentRow(0);
}

QAbstractButton* ColourDialog::swatch(int index) const { return swatches->button(index); }

// With no current row, currentRow() is -1 and the first class counts as chosen, so the table index
// never goes negative.
int ColourDialog::current_class() const { return std::max(list->currentRow(), 0); }

void ColourDialog::choose_class(int position) { list->setCurrentRow(position); }

void ColourDialog::set_class_index(int index) {
    // An index outside 0 to numcolors - 1 leaves the class as it was.
    if (index < 0 || index >= numcolors) return;
    classes.table[static_cast<std::size_t>(current_class())].index = index;
    refresh();
}

void ColourDialog::edit_entry(int index) {
    if (index < 0 || index >= numcolors) return;
    // The picker opens on the entry's current colour. An invalid result means Cancel and changes
    // nothing.
    const QColor chosen = pick_colour(palette_colour(palette, index), this);
    if (!chosen.isValid()) return;
    // Only the red, green and blue channels are stored.
    palette.rgb[static_cast<std::size_t>(index)] = Rgb{static_cast<std::uint8_t>(chosen.red()),
                                                       static_cast<std::uint8_t>(chosen.green()),
                                                       static_cast<std::uint8_t>(chosen.blue())};
    refresh();
}

void ColourDialog::restore_defaults() { use_scheme(ColourScheme::Default); }

void ColourDialog::use_scheme(ColourScheme scheme) {
    // scheme_colours overwrites both copies. The client sees them only on apply().
    scheme_colours(scheme, palette, classes);
    refresh();
}

void ColourDialog::refresh() {
    for (int i = 0; i < numcolors; ++i) {
        const QColor colour = palette_colour(palette, i);
        QAbstractButton* button = swatches->button(i);
        button->setIcon(swatch_icon(colour));
        button->setToolTip(QStringLiteral("%1: %2, %3, %4 (right-click to change)")
                               .arg(i)
                               .arg(colour.red())
                               .arg(colour.green())
                               .arg(colour.blue()));
    }
    // Each class row shows the colour of the palette entry it uses, so editing one entry updates
    // every class that points at it.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setIcon(swatch_icon(palette_colour(palette, classes.table[static_cast<std::size_t>(i)].index)));
    const ColourClass& chosen = classes.table[static_cast<std::size_t>(current_class())];
    // setChecked does not emit clicked, so checking the swatch here does not loop back into
    // set_class_index.
    swatches->button(chosen.index)->setChecked(true);
    // The chosen class as it shows: text on its area, an area under its text.
    int area = gcc(classes, "Background");
    int text = chosen.index;
    for (const AreaClasses& pair : kAreas)
        if (equals_nocase(chosen.name, pair.area) || equals_nocase(chosen.name, pair.text)) {
            area = gcc(classes, pair.area);
            text = gcc(classes, pair.text);
        }
    // The label fills its background from its palette's Window colour, because autoFillBackground
    // was set in the constructor.
    QPalette pal = sample->palette();
    pal.setColor(QPalette::Window, palette_colour(palette, area));
    pal.setColor(QPalette::WindowText, palette_colour(palette, text));
    sample->setPalette(pal);
}

void ColourDialog::apply() {
    set_colours(c, palette, classes); // also refreshes the class indexes the core prints with
}

bool start_dark_on_dark_desktop(Client& c, bool first_run, const QPalette& desktop) {
    const QColor window = desktop.color(QPalette::Window);
    const Rgb rgb{static_cast<std::uint8_t>(window.red()), static_cast<std::uint8_t>(window.green()),
                  static_cast<std::uint8_t>(window.blue())};
    // The desktop colour is always read, but the scheme changes only on a first run with a dark
    // window colour. Otherwise nothing changes and the function returns false.
    if (!first_run || !is_dark_colour(rgb)) return false;
    // This goes straight to the client rather than through a dialog copy.
    use_colour_scheme(c, ColourScheme::Dark);
    return true;
}

} // namespace orlo::qt
