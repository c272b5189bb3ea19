#pragma once
// Tools > Colours: every colour class with the palette entry it uses,
// chosen from 16 swatches, and the 16 palette colours themselves, each
// editable ("Edit colour" changes the chosen class's entry, a right-click
// any entry). Works on a copy; apply() writes it through the core.
#include <QColor>
#include <QDialog>
#include <functional>

#include "display/colour_schemes.h"
#include "display/colours.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListWidget;
class QPalette;

namespace orlo {
struct Client;
}

namespace orlo::qt {

class ColourDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColourDialog(Client& c, QWidget* parent = nullptr);

    // The palette and the class indexes into the client, saved to the
    // settings file ([rgb], [colours]).
    void apply();

    // What the controls do.
    void choose_class(int position);
    void set_class_index(int index); // the chosen class takes palette entry `index`
    void edit_entry(int index);      // asks for a new colour of entry `index`
    void restore_defaults();         // the standard palette and class indexes
    void use_scheme(ColourScheme scheme); // a ready-made palette and classes

    // Asks for a colour; an invalid one is Cancel. QColorDialog unless
    // replaced.
    std::function<QColor(const QColor& initial, QWidget* parent)> pick_colour;

    QListWidget* class_list() const { return list; }
    QAbstractButton* swatch(int index) const;
    const Palette& edited_palette() const { return palette; }
    const ColourClasses& edited_classes() const { return classes; }

private:
    int current_class() const;
    void refresh();

    Client& c;
    Palette palette;
    ColourClasses classes;
    QListWidget* list;
    QButtonGroup* swatches;
    QLabel* sample;
};

// A first start (no settings file yet) on a desktop whose palette is dark
// takes the Dark scheme; true when it did.
bool start_dark_on_dark_desktop(Client& c, bool first_run, const QPalette& desktop);

} // namespace orlo::qt
