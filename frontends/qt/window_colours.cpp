/*
 * Colours again each part a view has: every part is looked up and skipped when null. The edit line
 * and member count get palettes set here, the list and topic line take the colours themselves, and
 * the text area is only drawn again.
 */
#include "window_colours.h"

#include <QPalette>

#include "child_window.h"
#include "core/client.h"
#include "display/colours.h"
#include "edit_field.h"
#include "member_count.h"
#include "nick_list_view.h"
#include "qt_text.h"
#include "text_view.h"
#include "topic_line.h"

namespace orlo::qt {

void apply_colours(Client& c, ChildWindow& view) {
    if (EditField* edit = view.edit()) {
        QPalette pal = edit->palette();
        // The colour classes are looked up by name and mapped through the palette.
        pal.setColor(QPalette::Base, palette_colour(c.palette, gcc(c.colour_classes, "Editbox")));
        pal.setColor(QPalette::Text, palette_colour(c.palette, gcc(c.colour_classes, "Editbox text")));
        edit->setPalette(pal);
    }
    if (NickListView* list = view.list()) {
        list->follow_font(); // takes LBOX and LBOXTEXT with the font
        list->reload();      // rows whose colour moved with their class
        list->viewport()->update();
    }
    if (MemberCount* count = view.member_count()) { // heads the nick list in its colours
        QPalette pal = count->palette();
        pal.setColor(QPalette::Window, palette_colour(c.palette, c.colours.LBOX));
        pal.setColor(QPalette::WindowText, palette_colour(c.palette, c.colours.LBOXTEXT));
        count->setPalette(pal);
        // Without this the label leaves its Window colour unpainted.
        count->setAutoFillBackground(true);
    }
    if (TopicLine* topic = view.topic_line()) topic->follow_colours();
    if (TextView* text = view.text()) text->update();
}

} // namespace orlo::qt
