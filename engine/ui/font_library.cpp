/*
 * Text lookups pass through a chain of caches held in one static state: font and style to a chosen
 * file, file to an open FreeType face, and file plus pixel size to an atlas. Fontconfig is asked
 * only when the family and style have not been resolved before. The later caches hold pointers to
 * the resolved entries, so those entries must stay where they are. A reset drops the atlases and
 * the per-font lookups but keeps the resolved files and open faces, which makes refilling cheap.
 */
#include "engine/ui/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/ui/glyph_atlas.h"

namespace engine {
namespace {

// The address of an entry serves as its identity in `byFont` and `atlases`. That works because
// std::map never moves its nodes and nothing erases from `resolved`.
struct Resolved {
    std::string file;
    int index = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;
};

// A null face records a file that could not be opened, so it is not tried again.
struct Face {
    FT_Face face = nullptr;
};

struct State {
    FT_Library library = nullptr;
    bool libraryFailed = false;
    FcConfig* config = nullptr;
    // Families and styles to what the font configuration chose for them; kept across resets (the
    // installed fonts do not change while running).
    std::map<std::pair<std::string, int>, Resolved> resolved;
    // Keyed by file and index within the file. One face is shared by the atlases of every pixel
    // size and synthetic style drawn from it.
    std::map<std::pair<std::string, int>, Face> faces;
    /// By font object and style: the lookup every drawn label makes, so it must not allocate.
    std::map<std::pair<std::int64_t, int>, const Resolved*> byFont;
    // The synthetic flags are part of the resolved entry, so a thickened style gets its own atlas
    // even when it reads the same file as the regular one.
    std::map<std::pair<const Resolved*, int>, std::unique_ptr<GlyphAtlas>> atlases;
    std::vector<std::string> reported;
    bool hooked = false;

    // At exit the faces, the library and the font configuration go back, so leak checks stay quiet.
    ~State() {
        // Atlases go first: each owns a size object that belongs to a face, and FT_Done_Face would
        // free that size before the atlas releases it.
        atlases.clear();
        for (auto& [key, f] : faces)
            if (f.face != nullptr) FT_Done_Face(f.face);
        // FreeType must outlive its faces, so it is shut down after the loop.
        if (library != nullptr) FT_Done_FreeType(library);
        if (config != nullptr) FcConfigDestroy(config);
        FcFini();
    }
};

// The first use registers the reset hook, and the flag keeps later calls from adding it again.
State& S() {
    static State state;
    if (!state.hooked) {
        state.hooked = true;
        Engine::AddResetHook([] { FontLibrary::Reset(); });
    }
    return state;
}

bool Bold(FontStyle s) {
    return s == FontStyle::Bold || s == FontStyle::BoldAndItalic;
}
bool Italic(FontStyle s) {
    return s == FontStyle::Italic || s == FontStyle::BoldAndItalic;
}

// Lines are compared by their full text, so the same problem with two differently named fonts
// gives two lines. Reset empties the list, after which a line may appear again.
void ReportOnce(const std::string& line) {
    auto& reported = S().reported;
    if (std::find(reported.begin(), reported.end(), line) != reported.end()) return;
    reported.push_back(line);
    Log::Error(line);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// What the font configuration picks for the family and style; `exact` says whether the family it
/// picked is the one asked for (it always picks something).
bool Match(const std::string& family, FontStyle style, Resolved& out, bool& exact) {
    auto& s = S();
    if (s.config == nullptr) {
        s.config = FcInitLoadConfigAndFonts();
        if (s.config == nullptr) return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, Bold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, Italic(style) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitution steps must come before FcFontMatch; they apply the configuration's rules
    // and fill in the properties the pattern leaves open.
    FcConfigSubstitute(s.config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(s.config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    // These strings belong to `match`, so they are compared and copied before it is destroyed
    // below.
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    const bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    exact = false;
    // A font can carry several family names, for example in different languages, so one hit among
    // them is enough. Case is ignored.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
        if (Lower(reinterpret_cast<const char*>(matchedFamily)) == Lower(family)) exact = true;
    if (ok) {
        out.file = reinterpret_cast<const char*>(file);
        out.index = index;
        // Asking for bold and getting regular (80, below the demibold 180) sets the thickening
        // flag, while a demibold face is taken as bold enough. Likewise an oblique face counts as
        // slanted, and only an upright one is sheared.
        out.syntheticBold = Bold(style) && weight < FC_WEIGHT_DEMIBOLD;
        out.syntheticItalic = Italic(style) && slant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return ok;
}

const Resolved* ResolveFamilies(const Font* font, FontStyle style) {
    auto& s = S();
    std::vector<std::string> families;
    if (font != nullptr) families = font->fontNames;
    // The default goes last, so the loop below always has a family to end on, even for a null
    // font.
    families.emplace_back(FontLibrary::kDefaultFamily);
    for (std::size_t i = 0; i < families.size(); ++i) {
        const auto key = std::make_pair(families[i], static_cast<int>(style));
        if (auto it = s.resolved.find(key); it != s.resolved.end()) return &it->second;
        Resolved r;
        bool exact = false;
        if (!Match(families[i], style, r, exact)) continue;
        const bool last = i + 1 == families.size();
        // Fontconfig's substitute for a missing family is refused while other families remain to
        // be tried. For the final one it is accepted, since some text is better than none.
        if (!exact && !last) continue;
        if (!exact)
            ReportOnce("Font '" + (font != nullptr ? font->name : std::string()) + "': the default family '" +
                       std::string(FontLibrary::kDefaultFamily) +
                       "' is not installed (install fonts-dejavu-core); " + "drawing with " + r.file);
        if (i > 0 && font != nullptr && !font->fontNames.empty() && exact)
            ReportOnce("Font '" + font->name + "': none of its families is installed; drawing with '" +
                       families[i] + "'");
        return &s.resolved.emplace(key, r).first->second;
    }
    return nullptr;
}

const Resolved* Resolve(const Font* font, FontStyle style) {
    auto& s = S();
    // A null font shares the key 0, so every null lookup of one style resolves once.
    const auto key =
        std::make_pair(font != nullptr ? font->GetInstanceID() : std::int64_t{0}, static_cast<int>(style));
    if (auto it = s.byFont.find(key); it != s.byFont.end()) return it->second;
    const Resolved* r = ResolveFamilies(font, style);
    // A null result is stored as well, so a failed search is not repeated until Reset. Changes to
    // a font's family list are also not seen before then.
    s.byFont.emplace(key, r);
    return r;
}

FT_Face LoadFace(const Resolved& r) {
    auto& s = S();
    // FreeType is started on first need. The failure flag makes a failed start final, so later
    // calls return null without trying again.
    if (s.library == nullptr && !s.libraryFailed && FT_Init_FreeType(&s.library) != 0) {
        s.library = nullptr;
        s.libraryFailed = true;
        ReportOnce("FontLibrary: FreeType did not start; no text can be drawn");
    }
    if (s.library == nullptr) return nullptr;
    const auto key = std::make_pair(r.file, r.index);
    if (auto it = s.faces.find(key); it != s.faces.end()) return it->second.face;
    FT_Face face = nullptr;
    if (FT_New_Face(s.library, r.file.c_str(), r.index, &face) != 0) {
        ReportOnce("FontLibrary: cannot read the font file '" + r.file + "'; its text draws nothing");
        face = nullptr;
    }
    // Failures are stored too, which spares the disk a read attempt for each label drawn.
    s.faces[key].face = face;
    return face;
}

}  // namespace

std::string FontLibrary::ResolveFile(const Font* font, FontStyle style) {
    const Resolved* r = Resolve(font, style);
    return r != nullptr ? r->file : std::string();
}

GlyphAtlas* FontLibrary::Get(const Font* font, int pixelSize, FontStyle style) {
    if (pixelSize < 1) return nullptr;
    // Clamping before the key is built lets sizes 600 and 2000 share the single 512 atlas.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const Resolved* r = Resolve(font, style);
    if (r == nullptr) {
        ReportOnce("Font '" + (font != nullptr ? font->name : std::string()) +
                   "': the system's font configuration found no font file; text draws nothing");
        return nullptr;
    }
    auto& s = S();
    const auto key = std::make_pair(r, pixelSize);
    if (auto it = s.atlases.find(key); it != s.atlases.end()) return it->second.get();
    FT_Face face = LoadFace(*r);
    if (face == nullptr) return nullptr;
    auto atlas = std::make_unique<GlyphAtlas>(face, pixelSize, r->syntheticBold, r->syntheticItalic, r->file);
    return s.atlases.emplace(key, std::move(atlas)).first->second.get();
}

// Atlas pointers handed out by Get are dangling after this, so callers must ask again. The faces
// stay open because the resolved entries and files still apply.
void FontLibrary::Reset() {
    auto& s = S();
    s.atlases.clear();
    s.byFont.clear();
    s.reported.clear();
}

}  // namespace engine
