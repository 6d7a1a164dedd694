/*
 * Builds the house ads' pictures by appending shapes and text to a DrawList, with the geometry
 * taken from a HouseAdLayout. There is a banner strip, a still card, and a rewarded card whose
 * plane and bar follow the progress passed in. Later shapes cover earlier ones, so backdrops go in
 * first and labels after the shapes they sit on. No state is kept between calls: countdowns and
 * progress come in as arguments.
 */
#include "backends/houseads/HouseAdPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/media/Shapes.h"
#include "engine/media/Text.h"

namespace backends::houseads {

namespace {

using engine::Color;
using engine::Rect;
using engine::TextAnchor;
using engine::Vec2;

// The last component is alpha: at 0.97 a trace of the game's picture shows through the backdrop.
constexpr Color kBackdrop{0.04f, 0.05f, 0.10f, 0.97f};
constexpr Color kSkyTop{0.33f, 0.62f, 0.98f, 1};
constexpr Color kSkyBottom{0.78f, 0.55f, 0.95f, 1};
// Opaque: overlapping discs of a see-through colour would show their overlaps,
// most of all while the card fades in.
constexpr Color kCloud{0.95f, 0.96f, 1, 1};
constexpr Color kAccent{1.0f, 0.80f, 0.20f, 1};
constexpr Color kInk{0.08f, 0.09f, 0.16f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDim{1, 1, 1, 0.65f};

void Gradient(engine::DrawList& list, Rect r, Color top, Color bottom) {
    auto t = engine::DrawList::ToBytes(top);
    auto b = engine::DrawList::ToBytes(bottom);
    // Colour sits only on the corners, the upper two with top and the lower two with bottom;
    // interpolation across the quad makes the blend.
    list.AddQuad({r.x, r.y, 0, 0, t[0], t[1], t[2], t[3]},
                 {r.x + r.width, r.y, 0, 0, t[0], t[1], t[2], t[3]},
                 {r.x + r.width, r.y + r.height, 0, 0, b[0], b[1], b[2], b[3]},
                 {r.x, r.y + r.height, 0, 0, b[0], b[1], b[2], b[3]});
}

// Recolours the vertices from first on by their height in r: top colour at its
// top edge to bottom colour at its bottom edge, keeping each vertex's alpha.
void ShadeDownwards(engine::DrawList& list, size_t first, Rect r, Color top, Color bottom) {
    // Runs to the end of the vertex list, so call it straight after adding the shape, before
    // anything else is appended.
    for (size_t i = first; i < list.vertices.size(); ++i) {
        engine::Vertex& v = list.vertices[i];
        // With r.y 150 and height 620, a vertex at y 305 gets t = 155 / 620 = 0.25, a quarter of
        // the way to bottom. The clamp gives vertices outside r the nearer edge's colour.
        float t = std::clamp((v.y - r.y) / r.height, 0.0f, 1.0f);
        Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                top.b + (bottom.b - top.b) * t, static_cast<float>(v.a) / 255};
        auto bytes = engine::DrawList::ToBytes(c);
        // Alpha is left unwritten, so edge vertices that the shape made transparent stay so.
        v.r = bytes[0];
        v.g = bytes[1];
        v.b = bytes[2];
    }
}

// Text in box, shrunk where its widest line would overflow the box.
void Label(engine::DrawList& list, const engine::Font* font, const std::string& text, Rect box,
           float size, Color color, TextAnchor anchor = TextAnchor::MiddleCenter) {
    // Without a usable font the shapes are still drawn, only unlabelled.
    if (!font || !font->Loaded() || text.empty()) return;
    float width = engine::MeasureText(*font, text, size).x;
    // Text 300 wide at size 44 in a box 200 wide is drawn at 44 * 200 / 300, about 29.3. Only the
    // width is fitted; the height is not checked.
    if (width > box.width && width > 0) size *= box.width / width;
    engine::AddText(list, *font, text, box, size, color, anchor);
}

void Pill(engine::DrawList& list, Rect r, Color color) {
    // A radius of half the height makes the ends semicircles, which needs r to be at least as wide
    // as it is high.
    engine::AddRoundedRect(list, {}, r, r.height / 2, color);
}

// The small yellow "AD" tag every advertisement carries.
void AdTag(engine::DrawList& list, const engine::Font* font, Vec2 at, float s) {
    Rect tag{at.x, at.y, 44 * s, 26 * s};
    engine::AddRoundedRect(list, {}, tag, 6 * s, kAccent);
    Label(list, font, "AD", tag, 18 * s, kInk);
}

// A cloud of three overlapping discs, centred on c, about 2r wide.
void Cloud(engine::DrawList& list, Vec2 c, float r) {
    // The left disc reaches 1.05r left of c and the right one 0.95r right of it, which gives the
    // width of 2r.
    engine::AddCircle(list, {}, {c.x - r * 0.55f, c.y + r * 0.1f}, r * 0.5f, kCloud);
    engine::AddCircle(list, {}, {c.x + r * 0.5f, c.y + r * 0.15f}, r * 0.45f, kCloud);
    engine::AddCircle(list, {}, {c.x, c.y - r * 0.15f}, r * 0.6f, kCloud);
}

// A paper plane pointing up-right, centred on c.
void Plane(engine::DrawList& list, Vec2 c, float size) {
    // The plane's outline is not convex, so it is split into two triangles. They share the edge
    // from the inner fold to the nose, which leaves no gap between them.
    Vec2 wing[] = {{c.x - size, c.y + size * 0.3f},
                   {c.x + size, c.y - size * 0.6f},
                   {c.x - size * 0.1f, c.y + size * 0.1f}};
    Vec2 keel[] = {{c.x - size * 0.1f, c.y + size * 0.1f},
                   {c.x + size, c.y - size * 0.6f},
                   {c.x + size * 0.1f, c.y + size * 0.8f}};
    engine::AddConvexPolygon(list, {}, wing, kWhite);
    engine::AddConvexPolygon(list, {}, keel, Color{0.85f, 0.88f, 1.0f, 1});
}

// The card's artwork: a sky panel with clouds and a plane that flies with t (0..1).
void Artwork(engine::DrawList& list, const HouseAdLayout& l, float t) {
    const Rect& p = l.panel;
    float s = l.scale;
    float radius = 28 * s;
    // Grown by 4 design pixels on each side, with the radius grown equally, so the faint border
    // keeps an even width round the corners.
    engine::AddRoundedRect(list, {}, {p.x - 4 * s, p.y - 4 * s, p.width + 8 * s, p.height + 8 * s},
                           radius + 4 * s, Color{1, 1, 1, 0.12f});
    // One rounded shape shaded top to bottom: pieces laid over each other would
    // show doubled bands where they overlap while the card fades in.
    size_t sky = list.vertices.size();
    engine::AddRoundedRect(list, {}, p, radius, kWhite);
    // Must run before the sun and clouds are added, or they would be recoloured as sky too. The
    // white given above is only a placeholder that this replaces.
    ShadeDownwards(list, sky, p, kSkyTop, kSkyBottom);
    engine::AddGlow(list, {}, {p.x + p.width * 0.78f, p.y + p.height * 0.16f}, 90 * s,
                    Color{1, 0.95f, 0.7f, 0.8f});
    engine::AddCircle(list, {}, {p.x + p.width * 0.78f, p.y + p.height * 0.16f}, 34 * s,
                      Color{1, 0.93f, 0.6f, 1});
    Cloud(list, {p.x + p.width * 0.25f, p.y + p.height * 0.22f}, 48 * s);
    Cloud(list, {p.x + p.width * 0.70f, p.y + p.height * 0.42f}, 38 * s);
    Cloud(list, {p.x + p.width * 0.30f, p.y + p.height * 0.55f}, 30 * s);
    // The plane goes from 20% across and 48% down the panel at t = 0 to 80% across and 30% down at
    // t = 1.
    float fx = p.x + p.width * (0.2f + 0.6f * t);
    float fy = p.y + p.height * (0.48f - 0.18f * t);
    Plane(list, {fx, fy}, 34 * s);
}

// Title and body in the lower part of the panel.
void Copy(engine::DrawList& list, const HouseAdLayout& l, const HouseAdCopy& copy,
          const engine::Font* font) {
    const Rect& p = l.panel;
    float s = l.scale;
    // Placed as a fraction of the panel's height, to stay below the clouds and the plane's path.
    // In a panel at y 150 and 620 high, the title starts at about 559 and the body at about 623.
    Rect title{p.x + 20 * s, p.y + p.height * 0.66f, p.width - 40 * s, 56 * s};
    Label(list, font, copy.title, title, 44 * s, kWhite);
    Rect body{p.x + 20 * s, title.y + title.height + 8 * s, p.width - 40 * s, 80 * s};
    Label(list, font, copy.body, body, 26 * s, kWhite, TextAnchor::UpperCenter);
}

void CloseButton(engine::DrawList& list, const HouseAdLayout& l, const engine::Font* font,
                 const std::string& label) {
    Pill(list, l.closeButton, Color{1, 1, 1, 0.95f});
    Label(list, font, label, l.closeButton, 26 * l.scale, kInk);
}

// Before the close button: a ring with the seconds left, at its right end.
void CloseCountdown(engine::DrawList& list, const HouseAdLayout& l, const engine::Font* font,
                    double seconds) {
    const Rect& b = l.closeButton;
    float r = b.height / 2;
    // The ring is as high as the button and touches its right edge: a button at x 400, y 20, sized
    // 120 x 52, gives r 26 and centre (494, 46).
    Vec2 c{b.x + b.width - r, b.y + r};
    engine::AddRing(list, {}, c, r - 4 * l.scale, r, kDim);
    // Rounded up, so 4.2 shows 5 and the last fraction of a second shows 1 rather than 0.
    Label(list, font, std::to_string(static_cast<int>(std::ceil(seconds))),
          {c.x - r, c.y - r, 2 * r, 2 * r}, 24 * l.scale, kWhite);
}

}  // namespace

void DrawBanner(engine::DrawList& list, const HouseAdLayout& l, const HouseAdCopy& copy,
                const engine::Font* font) {
    const Rect& b = l.banner;
    float s = l.scale;
    list.AddRect(b.x, b.y, b.width, b.height, kInk);
    Gradient(list, {b.x, b.y, b.width, 3 * s}, kSkyTop, kSkyBottom);
    // In a banner 75 high at scale 1 the icon is 53 square, with 12 above it and 10 below.
    float icon = b.height - 22 * s;
    Rect iconBox{b.x + 12 * s, b.y + 12 * s, icon, icon};
    engine::AddRoundedRect(list, {}, iconBox, 10 * s, kSkyTop);
    Plane(list, {iconBox.x + icon / 2, iconBox.y + icon / 2}, icon * 0.32f);
    AdTag(list, font, {b.x + b.width - 54 * s, b.y + 10 * s}, s * 0.8f);
    // Ends short of the AD tag: in a 480 wide banner at scale 1 the text spans 77 to 414 and the
    // tag starts at 426.
    Rect text{iconBox.x + icon + 12 * s, b.y, b.width - icon - 90 * s, b.height};
    Label(list, font, copy.title, text, 22 * s, kWhite, TextAnchor::MiddleLeft);
}

void DrawInterstitial(engine::DrawList& list, const HouseAdLayout& l, const HouseAdCopy& copy,
                      const engine::Font* font, double secondsToClose) {
    const Rect& sc = l.screen;
    list.AddRect(sc.x, sc.y, sc.width, sc.height, kBackdrop);
    // A fixed t keeps the plane still, about 41% across the panel.
    Artwork(list, l, 0.35f);
    Copy(list, l, copy, font);
    // At 33 down and 26 high, the tag is centred on 46 design pixels, level with the middle of the
    // close button.
    AdTag(list, font, {20 * l.scale, 33 * l.scale}, l.scale);
    if (secondsToClose > 0)
        CloseCountdown(list, l, font, secondsToClose);
    else
        CloseButton(list, l, font, "Close");
}

void DrawRewarded(engine::DrawList& list, const HouseAdLayout& l, const HouseAdCopy& copy,
                  const engine::Font* font, float progress, double secondsToClose,
                  double secondsLeft) {
    const Rect& sc = l.screen;
    float s = l.scale;
    list.AddRect(sc.x, sc.y, sc.width, sc.height, kBackdrop);
    Artwork(list, l, progress);
    Copy(list, l, copy, font);
    AdTag(list, font, {20 * s, 33 * s}, s);

    const Rect& bar = l.progressBar;
    Pill(list, bar, Color{1, 1, 1, 0.18f});
    // Never narrower than the bar is high, so the pill keeps its round ends: on a 460 x 18 bar,
    // progress 0.01 would give 4.6 and is drawn as 18.
    float filled = std::max(bar.height, bar.width * progress);
    if (progress > 0) Pill(list, {bar.x, bar.y, filled, bar.height}, kAccent);
    bool done = progress >= 1;
    std::string status =
        done ? "Reward earned!"
             : "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
    Label(list, font, status, {bar.x, bar.y + bar.height + 8 * s, bar.width, 40 * s}, 26 * s,
          done ? kAccent : kWhite);

    // Finishing overrides any countdown still running, so the button reads "Close" as soon as
    // progress reaches 1. Before that it reads "Skip" once the countdown has run out.
    if (secondsToClose > 0 && !done)
        CloseCountdown(list, l, font, secondsToClose);
    else
        CloseButton(list, l, font, done ? "Close" : "Skip");
}

}  // namespace backends::houseads
