// What tells the three tuning editors apart: one row per window, `Guitar`
// (6 strings), `banjo` (5) and `bass` (4). Geometry is in twips; a control
// inside a frame is placed from the frame's corner.
#pragma once

#include <array>

// Which names Add takes.
enum class AddRule {
    NotEmpty,      // any name but an empty one
    FirstNotBlank, // any name that does not start with a blank; an empty one too
};

// The controls of an editor, as the tab order lists them.
enum class TuningControl {
    None, // past the end of a tab order
    Note1,
    Note2,
    Note3,
    Note4,
    Note5,
    Note6,
    List,
    Name,
    Add,
    Save,
    Default,
    Exit,
    Delete,
};

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0; // 0: the control's own height
};

struct TuningEditorVariant {
    const char* windowName;
    int strings;
    const char* caption;
    AddRule addRule;
    bool enterFocusesSave; // Enter in the name box adds, then focuses Save
    bool hasDefault;       // "Set a&s Default" exists
    const char* initialName;

    int clientWidth;
    int clientHeight;
    TwipsRect list;
    const char* buttonFrameName;
    const char* buttonFrameCaption;
    TwipsRect buttonFrame;
    TwipsRect save, setDefault, exit, remove; // in the button frame
    const char* nameFrameName;
    const char* nameFrameCaption;
    TwipsRect nameFrame;
    TwipsRect nameBox, add; // in the name frame
    // Note box of string k at k - 1; all share the first one's size.
    std::array<TwipsRect, 6> notes;
    std::array<TuningControl, 12> tabOrder;
    // The picture behind the note boxes: the head, and the neck below it.
    TwipsRect head;
    TwipsRect neck;
};

inline constexpr TuningEditorVariant TuningEditorVariants[] = {
    {
        .windowName = "Guitar",
        .strings = 6,
        .caption = "Tuning for 6 String Instrument",
        .addRule = AddRule::FirstNotBlank,
        .enterFocusesSave = true,
        .hasDefault = false,
        .initialName = "",
        .clientWidth = 6810,
        .clientHeight = 6315,
        .list = {4200, 600, 2295},
        .buttonFrameName = "Frame2",
        .buttonFrameCaption = "Command Functions",
        .buttonFrame = {3000, 2640, 3495, 1215},
        .save = {120, 240, 1575, 375},
        .setDefault = {},
        .exit = {960, 720, 1575, 375},
        .remove = {1800, 240, 1455, 375},
        .nameFrameName = "Frame1",
        .nameFrameCaption = "Tuning Name",
        .nameFrame = {3000, 4080, 3495, 1455},
        .nameBox = {360, 480, 2055, 285},
        .add = {840, 840, 1095, 495},
        .notes = {{{3120, 2160, 495, 285},
                   {3120, 1560, 495, 285},
                   {3120, 1080, 495, 285},
                   {720, 1080, 495, 285},
                   {720, 1560, 495, 285},
                   {720, 2160, 495, 285}}},
        .tabOrder = {TuningControl::Note1, TuningControl::Note2, TuningControl::Note3,
                     TuningControl::Note4, TuningControl::Note5, TuningControl::Note6,
                     TuningControl::List, TuningControl::Name, TuningControl::Add,
                     TuningControl::Save, TuningControl::Exit, TuningControl::Delete},
        .head = {1500, 840, 1340, 1900},
        .neck = {1820, 2740, 700, 3575},
    },
    {
        .windowName = "banjo",
        .strings = 5,
        .caption = "Tuning for 5 String Instrument",
        .addRule = AddRule::NotEmpty,
        .enterFocusesSave = false,
        .hasDefault = true,
        .initialName = "Text2",
        .clientWidth = 6960,
        .clientHeight = 5700,
        .list = {3480, 720, 2055},
        .buttonFrameName = "Frame2",
        .buttonFrameCaption = "Command Functions",
        .buttonFrame = {2640, 2400, 3735, 1335},
        .save = {120, 360, 1575, 375},
        .setDefault = {1920, 360, 1575, 375},
        .exit = {120, 840, 1575, 375},
        .remove = {1920, 840, 1575, 375},
        .nameFrameName = "Frame1",
        .nameFrameCaption = "Tuning Name",
        .nameFrame = {2640, 4200, 3735, 1335},
        .nameBox = {600, 360, 2295, 285},
        .add = {960, 840, 1335, 375},
        .notes = {{{2520, 1680, 615, 285},
                   {2520, 960, 615, 285},
                   {960, 960, 615, 285},
                   {960, 1680, 615, 285},
                   {840, 3240, 615, 285},
                   {}}},
        .tabOrder = {TuningControl::Note1, TuningControl::Note2, TuningControl::Note3,
                     TuningControl::Note4, TuningControl::List, TuningControl::Note5,
                     TuningControl::Name, TuningControl::Add, TuningControl::Save,
                     TuningControl::Default, TuningControl::Exit, TuningControl::Delete},
        .head = {1760, 720, 580, 1500},
        .neck = {1850, 2220, 400, 3480},
    },
    {
        .windowName = "bass",
        .strings = 4,
        .caption = "Tuning for 4 String Instrument",
        .addRule = AddRule::NotEmpty,
        .enterFocusesSave = false,
        .hasDefault = true,
        .initialName = "",
        .clientWidth = 7185,
        .clientHeight = 5730,
        .list = {3120, 360, 2535},
        .buttonFrameName = "Frame1",
        .buttonFrameCaption = "",
        .buttonFrame = {2160, 2160, 4695, 1575},
        .save = {240, 240, 1455, 495},
        .setDefault = {1920, 240, 2055, 495},
        .exit = {240, 840, 1455, 495},
        .remove = {1920, 840, 2055, 495},
        .nameFrameName = "Frame2",
        .nameFrameCaption = "",
        .nameFrame = {2160, 3840, 4695, 975},
        .nameBox = {120, 360, 2175, 285},
        .add = {2640, 360, 1695, 375},
        .notes = {{{2400, 1800, 495, 285},
                   {2400, 1320, 495, 285},
                   {120, 1320, 495, 285},
                   {120, 1800, 495, 285},
                   {},
                   {}}},
        .tabOrder = {TuningControl::Note1, TuningControl::Note2, TuningControl::Note3,
                     TuningControl::Note4, TuningControl::List, TuningControl::Save,
                     TuningControl::Default, TuningControl::Exit, TuningControl::Delete,
                     TuningControl::Add, TuningControl::Name, TuningControl::None},
        .head = {820, 1080, 1380, 1260},
        .neck = {1210, 2340, 600, 3390},
    },
};

// The editor of a string count: `bass` for 4, `banjo` for 5, `Guitar` for
// 6; nullptr for any other count.
constexpr const TuningEditorVariant* tuningEditorVariantFor(int strings)
{
    for (const TuningEditorVariant& v : TuningEditorVariants) {
        if (v.strings == strings)
            return &v;
    }
    return nullptr;
}
