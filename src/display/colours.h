#pragma once
// The 16-colour palette and the named colour classes that map what a text
// is ("Info text", "Own text", ...) to a palette index.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orlo {

struct ColourIndexes;

inline constexpr int numcolors = 16;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Palette entries as red, green, blue. Stored in section `rgb`, key "n<i>",
// only where they differ from the default, as the packed value
// red + green * 256 + blue * 65536 in decimal.
struct Palette {
    std::array<Rgb, numcolors> rgb = defaults();

    static std::array<Rgb, numcolors> defaults();
    static std::uint32_t pack(Rgb c) { return c.r | (c.g << 8) | (static_cast<std::uint32_t>(c.b) << 16); }
    static Rgb unpack(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
                static_cast<std::uint8_t>((v >> 16) & 0xFF)};
    }
};

inline constexpr int colour_class_count = 24;
inline constexpr int colour_class_max = 30;

struct ColourClass {
    const char* name;
    int index;
};

// The named classes in table order with their current palette indexes.
struct ColourClasses {
    std::array<ColourClass, colour_class_count> table = defaults();

    static std::array<ColourClass, colour_class_count> defaults();

    // Reads the stored comma-separated index list (section `colours`, key
    // "n0") in table order; missing or non-numeric entries keep their
    // value, numbers are taken modulo the palette size.
    void load(std::string_view stored);
    std::string save() const;
};

// The palette index of a class (name ignoring case); 1 for an unknown name.
int gcc(const ColourClasses& classes, std::string_view name);

// Refreshes the indexes of the most used classes after a colour change.
void setgccvals(const ColourClasses& classes, ColourIndexes& out);

} // namespace orlo
