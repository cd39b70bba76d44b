#include "engine/VectorArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/DataSchema.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kCurveSegments = 16;
constexpr int kCircleSegments = 32;
// Sub-rows per pixel row; across a row the coverage is exact.
constexpr int kSubRows = 8;
// An icon is a few dozen shapes; anything near this is no icon.
constexpr std::size_t kMaxPoints = 200000;

using Polyline = std::vector<Vector2>;

struct Subpath {
    Polyline points;
    bool closed = false;
};

// A colour as the file gives it: none, the tint's (currentColor) or a plain one.
struct Paint {
    bool none = true;
    Color color{0, 0, 0, 1};
};

struct Style {
    Paint fill{false, {0, 0, 0, 1}};
    Paint stroke;
    float strokeWidth = 1;
    float opacity = 1;
    float fillOpacity = 1;
    float strokeOpacity = 1;
};

using Attributes = std::map<std::string, std::string>;

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw DataFileError(source, "", what);
}

float Number(const std::string& source, const std::string& name, const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    std::string rest(end ? end : "");
    if (rest == "px") rest.clear();
    if (end == text.c_str() || !rest.empty() || !std::isfinite(value))
        Fail(source, "the attribute " + name + "=\"" + text + "\" is not a number");
    return value;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Paint ParsePaint(const std::string& source, const std::string& text) {
    if (text == "none" || text == "transparent") return {};
    if (text == "currentColor") return {false, {1, 1, 1, 1}};
    if (text == "white") return {false, {1, 1, 1, 1}};
    if (text == "black") return {false, {0, 0, 0, 1}};
    if (!text.empty() && text[0] == '#' && (text.size() == 4 || text.size() == 7)) {
        const bool shortForm = text.size() == 4;
        float channels[3];
        bool good = true;
        for (int i = 0; i < 3; ++i) {
            int value = 0;
            if (shortForm) {
                const int h = Hex(text[static_cast<std::size_t>(1 + i)]);
                good = good && h >= 0;
                value = h * 17;
            } else {
                const int hi = Hex(text[static_cast<std::size_t>(1 + 2 * i)]);
                const int lo = Hex(text[static_cast<std::size_t>(2 + 2 * i)]);
                good = good && hi >= 0 && lo >= 0;
                value = hi * 16 + lo;
            }
            channels[i] = static_cast<float>(value) / 255.0f;
        }
        if (good) return {false, {channels[0], channels[1], channels[2], 1}};
    }
    Fail(source, "the colour \"" + text +
                     "\" is not one the reader knows (#rgb, #rrggbb, none, "
                     "currentColor, white, black)");
}

// The element's own presentation attributes and style="k: v; ..." over what it inherits.
Style Apply(const std::string& source, Style style, const Attributes& given) {
    Attributes all = given;
    if (auto found = given.find("style"); found != given.end()) {
        std::stringstream parts(found->second);
        std::string part;
        while (std::getline(parts, part, ';')) {
            const auto colon = part.find(':');
            if (colon == std::string::npos) continue;
            auto trim = [](std::string s) {
                s.erase(0, s.find_first_not_of(" \t\n\r"));
                s.erase(s.find_last_not_of(" \t\n\r") + 1);
                return s;
            };
            all[trim(part.substr(0, colon))] = trim(part.substr(colon + 1));
        }
    }
    for (const auto& [name, value] : all) {
        if (name == "fill") style.fill = ParsePaint(source, value);
        if (name == "stroke") style.stroke = ParsePaint(source, value);
        if (name == "stroke-width") style.strokeWidth = Number(source, name, value);
        if (name == "opacity") style.opacity *= Number(source, name, value);
        if (name == "fill-opacity") style.fillOpacity = Number(source, name, value);
        if (name == "stroke-opacity") style.strokeOpacity = Number(source, name, value);
        if (name == "transform" || name == "clip-path" || name == "mask" || name == "filter")
            Fail(source, "the attribute " + name + " is not supported; draw the shape in place");
    }
    return style;
}

// --- path data ---

class PathReader {
public:
    PathReader(const std::string& source, const std::string& d) : source_(source), d_(d) {}

    std::vector<Subpath> Read() {
        char command = 0;
        while (SkipSpace(), pos_ < d_.size()) {
            if (std::isalpha(static_cast<unsigned char>(d_[pos_]))) {
                command = d_[pos_++];
            } else if (command == 0) {
                Fail(source_, "path data must start with a command: \"" + d_ + "\"");
            }
            Step(command);
            // Further pairs after a move are lines.
            if (command == 'M') command = 'L';
            if (command == 'm') command = 'l';
        }
        Finish();
        return std::move(paths_);
    }

private:
    void SkipSpace() {
        while (pos_ < d_.size() &&
               (std::isspace(static_cast<unsigned char>(d_[pos_])) || d_[pos_] == ','))
            ++pos_;
    }

    float Num() {
        SkipSpace();
        const char* start = d_.c_str() + pos_;
        char* end = nullptr;
        const float value = std::strtof(start, &end);
        if (end == start || !std::isfinite(value))
            Fail(source_, "path data has no number where one is due at " + std::to_string(pos_) +
                              ": \"" + d_ + "\"");
        pos_ += static_cast<std::size_t>(end - start);
        return value;
    }

    // Arc flags may be written without separators ("a1 1 0 01 5 5").
    bool Flag() {
        SkipSpace();
        if (pos_ < d_.size() && (d_[pos_] == '0' || d_[pos_] == '1')) return d_[pos_++] == '1';
        Fail(source_, "an arc needs its flags as 0 or 1: \"" + d_ + "\"");
    }

    void Finish() {
        if (current_.points.size() > 1) paths_.push_back(std::move(current_));
        current_ = {};
    }

    void MoveTo(Vector2 p) {
        Finish();
        current_.points.push_back(p);
        start_ = point_ = p;
    }

    void LineTo(Vector2 p) {
        if (current_.points.empty()) current_.points.push_back(point_);
        current_.points.push_back(p);
        point_ = p;
        if (current_.points.size() > kMaxPoints) Fail(source_, "path data is far too long");
    }

    void Cubic(Vector2 c1, Vector2 c2, Vector2 end) {
        const Vector2 p0 = point_;
        for (int i = 1; i <= kCurveSegments; ++i) {
            const float t = static_cast<float>(i) / kCurveSegments, u = 1 - t;
            LineTo(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                   end * (t * t * t));
        }
        lastControl_ = c2;
    }

    void Quadratic(Vector2 c, Vector2 end) {
        const Vector2 p0 = point_;
        for (int i = 1; i <= kCurveSegments; ++i) {
            const float t = static_cast<float>(i) / kCurveSegments, u = 1 - t;
            LineTo(p0 * (u * u) + c * (2 * u * t) + end * (t * t));
        }
        lastControl_ = c;
    }

    // The endpoint arc of SVG, through its centre form.
    void Arc(float rx, float ry, float degrees, bool large, bool sweep, Vector2 end) {
        const Vector2 p0 = point_;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (rx == 0 || ry == 0 || (p0.x == end.x && p0.y == end.y)) {
            LineTo(end);
            return;
        }
        const float phi = degrees * kPi / 180, c = std::cos(phi), s = std::sin(phi);
        const float dx = (p0.x - end.x) / 2, dy = (p0.y - end.y) / 2;
        const float x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
        const float grow = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        if (grow > 1) rx *= std::sqrt(grow), ry *= std::sqrt(grow);
        const float num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const float den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        float k = std::sqrt(std::max(0.0f, num / den));
        if (large == sweep) k = -k;
        const float cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
        const float cx = c * cx1 - s * cy1 + (p0.x + end.x) / 2;
        const float cy = s * cx1 + c * cy1 + (p0.y + end.y) / 2;
        auto angle = [](float ux, float uy) { return std::atan2(uy, ux); };
        const float a0 = angle((x1 - cx1) / rx, (y1 - cy1) / ry);
        float delta = angle((-x1 - cx1) / rx, (-y1 - cy1) / ry) - a0;
        if (sweep && delta < 0) delta += 2 * kPi;
        if (!sweep && delta > 0) delta -= 2 * kPi;
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 16))));
        for (int i = 1; i <= steps; ++i) {
            if (i == steps) {
                LineTo(end);
                break;
            }
            const float a = a0 + delta * static_cast<float>(i) / static_cast<float>(steps);
            const float ex = rx * std::cos(a), ey = ry * std::sin(a);
            LineTo({c * ex - s * ey + cx, s * ex + c * ey + cy});
        }
    }

    void Step(char command) {
        const bool relative = std::islower(static_cast<unsigned char>(command));
        const Vector2 base = relative ? point_ : Vector2{0, 0};
        auto at = [&](float x, float y) { return Vector2{base.x + x, base.y + y}; };
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        std::optional<Vector2> control;
        switch (upper) {
            case 'M': {
                const float x = Num(), y = Num();
                MoveTo(at(x, y));
                break;
            }
            case 'L': {
                const float x = Num(), y = Num();
                LineTo(at(x, y));
                break;
            }
            case 'H':
                LineTo({relative ? point_.x + Num() : Num(), point_.y});
                break;
            case 'V':
                LineTo({point_.x, relative ? point_.y + Num() : Num()});
                break;
            case 'C': {
                const float a = Num(), b = Num(), c = Num(), d = Num(), e = Num(), f = Num();
                Cubic(at(a, b), at(c, d), at(e, f));
                control = lastControl_;
                break;
            }
            case 'S': {
                const Vector2 c1 = previous_ == 'C' ? point_ * 2 - lastControl_ : point_;
                const float c = Num(), d = Num(), e = Num(), f = Num();
                Cubic(c1, at(c, d), at(e, f));
                control = lastControl_;
                break;
            }
            case 'Q': {
                const float a = Num(), b = Num(), e = Num(), f = Num();
                Quadratic(at(a, b), at(e, f));
                control = lastControl_;
                break;
            }
            case 'T': {
                const Vector2 c = previous_ == 'Q' ? point_ * 2 - lastControl_ : point_;
                const float e = Num(), f = Num();
                Quadratic(c, at(e, f));
                control = lastControl_;
                break;
            }
            case 'A': {
                const float rx = Num(), ry = Num(), rotation = Num();
                const bool large = Flag(), sweep = Flag();
                const float x = Num(), y = Num();
                Arc(rx, ry, rotation, large, sweep, at(x, y));
                break;
            }
            case 'Z':
                if (!current_.points.empty()) {
                    current_.closed = true;
                    Finish();
                }
                point_ = start_;
                break;
            default:
                Fail(source_, std::string("path command '") + command + "' is not known");
        }
        // S and T mirror the previous curve's control point only right after a curve.
        previous_ = control ? (upper == 'S' ? 'C' : upper == 'T' ? 'Q' : upper) : 0;
    }

    const std::string& source_;
    const std::string& d_;
    std::size_t pos_ = 0;
    std::vector<Subpath> paths_;
    Subpath current_;
    Vector2 point_, start_, lastControl_;
    char previous_ = 0;
};

Polyline Ellipse(Vector2 centre, float rx, float ry) {
    Polyline points;
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kCircleSegments;
        points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return points;
}

Polyline RoundRect(float x, float y, float w, float h, float rx, float ry) {
    rx = std::clamp(rx, 0.0f, w / 2);
    ry = std::clamp(ry, 0.0f, h / 2);
    if (rx == 0 || ry == 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Polyline points;
    const Vector2 centres[4] = {
        {x + w - rx, y + ry}, {x + w - rx, y + h - ry}, {x + rx, y + h - ry}, {x + rx, y + ry}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCircleSegments / 4; ++i) {
            const float a = kPi * (-0.5f + 0.5f * static_cast<float>(corner)) +
                            kPi * 0.5f * static_cast<float>(i) / (kCircleSegments / 4);
            points.push_back(
                {centres[corner].x + rx * std::cos(a), centres[corner].y + ry * std::sin(a)});
        }
    }
    return points;
}

// A stroke as overlapping pieces: a quad per segment and a disc at every point (round joins
// and caps).
std::vector<Polyline> StrokePieces(const std::vector<Subpath>& paths, float width) {
    std::vector<Polyline> pieces;
    const float half = width / 2;
    for (const Subpath& path : paths) {
        const Polyline& p = path.points;
        const std::size_t count = p.size();
        const std::size_t segments = path.closed ? count : count - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const Vector2 a = p[i], b = p[(i + 1) % count];
            const Vector2 d = b - a;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length <= 0) continue;
            const Vector2 n{-d.y / length * half, d.x / length * half};
            pieces.push_back({a + n, b + n, b - n, a - n});
        }
        for (const Vector2& point : p) pieces.push_back(Ellipse(point, half, half));
    }
    return pieces;
}

std::size_t SkipComment(const std::string& text, std::size_t at, const std::string& source) {
    const std::size_t end = text.find("-->", at);
    if (end == std::string::npos) Fail(source, "a comment is not closed");
    return end + 3;
}

// One tag: its name, attributes, and whether it closes itself or is a closing tag.
struct Tag {
    std::string name;
    Attributes attributes;
    bool closing = false;
    bool selfClosing = false;
};

Tag ReadTag(const std::string& text, std::size_t& pos, const std::string& source) {
    Tag tag;
    ++pos;  // '<'
    if (pos < text.size() && text[pos] == '/') tag.closing = true, ++pos;
    const std::size_t nameStart = pos;
    while (pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[pos])) ||
                                 text[pos] == ':' || text[pos] == '-' || text[pos] == '_'))
        ++pos;
    tag.name = text.substr(nameStart, pos - nameStart);
    if (tag.name.empty()) Fail(source, "a tag has no name at " + std::to_string(nameStart));
    for (;;) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= text.size()) Fail(source, "the tag <" + tag.name + "> is not closed");
        if (text[pos] == '>') return ++pos, tag;
        if (text.compare(pos, 2, "/>") == 0) {
            pos += 2;
            tag.selfClosing = true;
            return tag;
        }
        const std::size_t keyStart = pos;
        while (pos < text.size() && text[pos] != '=' && text[pos] != '>' &&
               !std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
        const std::string key = text.substr(keyStart, pos - keyStart);
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= text.size() || text[pos] != '=')
            Fail(source, "the attribute " + key + " of <" + tag.name + "> has no value");
        ++pos;
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\''))
            Fail(source, "the attribute " + key + " of <" + tag.name + "> is not quoted");
        const char quote = text[pos++];
        const std::size_t end = text.find(quote, pos);
        if (end == std::string::npos)
            Fail(source, "the attribute " + key + " of <" + tag.name + "> is not closed");
        tag.attributes[key] = text.substr(pos, end - pos);
        pos = end + 1;
    }
}

float Attr(const std::string& source, const Tag& tag, const char* name, float fallback) {
    const auto found = tag.attributes.find(name);
    if (found == tag.attributes.end()) return fallback;
    return Number(source, std::string(name) + " of <" + tag.name + ">", found->second);
}

std::vector<Vector2> Points(const std::string& source, const std::string& text) {
    std::vector<Vector2> points;
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::stringstream in(spaced);
    std::vector<float> values;
    std::string word;
    while (in >> word) values.push_back(Number(source, "points", word));
    if (values.size() % 2 != 0) Fail(source, "points has an odd count of numbers");
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        points.push_back({values[i], values[i + 1]});
    return points;
}

// Adds one coverage span [x0, x1) of weight w to a row, exact across the pixels it touches.
void AddSpan(float* row, int width, float x0, float x1, float w) {
    x0 = std::clamp(x0, 0.0f, static_cast<float>(width));
    x1 = std::clamp(x1, 0.0f, static_cast<float>(width));
    if (x1 <= x0) return;
    const int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
    if (i0 == i1) {
        row[i0] += (x1 - x0) * w;
        return;
    }
    row[i0] += (static_cast<float>(i0 + 1) - x0) * w;
    for (int i = i0 + 1; i < i1; ++i) row[i] += w;
    if (i1 < width) row[i1] += (x1 - static_cast<float>(i1)) * w;
}

// The nonzero-rule coverage of contours (pixel units), added into coverage.
void Cover(const std::vector<Polyline>& contours, int width, int height,
           std::vector<float>& coverage) {
    float top = static_cast<float>(height), bottom = 0;
    for (const Polyline& c : contours)
        for (const Vector2& p : c) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(bottom)) + 1);
    std::vector<std::pair<float, int>> crossings;
    for (int y = y0; y < y1; ++y) {
        float* row =
            coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int k = 0; k < kSubRows; ++k) {
            const float sy = static_cast<float>(y) + (static_cast<float>(k) + 0.5f) / kSubRows;
            crossings.clear();
            for (const Polyline& c : contours) {
                for (std::size_t i = 0; i < c.size(); ++i) {
                    const Vector2 a = c[i], b = c[(i + 1) % c.size()];
                    if ((a.y <= sy) == (b.y <= sy)) continue;
                    const float x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
                    crossings.push_back({x, a.y < b.y ? 1 : -1});
                }
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            float start = 0;
            for (const auto& [x, direction] : crossings) {
                const int before = winding;
                winding += direction;
                if (before == 0 && winding != 0) start = x;
                if (before != 0 && winding == 0) AddSpan(row, width, start, x, 1.0f / kSubRows);
            }
        }
    }
}

}  // namespace

VectorArt VectorArt::Parse(const std::string& text, const std::string& source) {
    VectorArt art;
    std::vector<Style> styles{Style{}};
    bool sawSvg = false;
    std::size_t pos = 0;
    auto addShape = [&](const Style& style, std::vector<Subpath> paths) {
        if (paths.empty()) return;
        const float opacity = std::clamp(style.opacity, 0.0f, 1.0f);
        if (!style.fill.none) {
            Shape shape;
            for (Subpath& path : paths)
                if (path.points.size() > 2) shape.contours.push_back(path.points);
            shape.color = style.fill.color;
            shape.color.a *= opacity * std::clamp(style.fillOpacity, 0.0f, 1.0f);
            if (!shape.contours.empty()) art.shapes_.push_back(std::move(shape));
        }
        if (!style.stroke.none && style.strokeWidth > 0) {
            Shape shape;
            shape.contours = StrokePieces(paths, style.strokeWidth);
            shape.union_ = true;
            shape.color = style.stroke.color;
            shape.color.a *= opacity * std::clamp(style.strokeOpacity, 0.0f, 1.0f);
            art.shapes_.push_back(std::move(shape));
        }
    };
    while ((pos = text.find('<', pos)) != std::string::npos) {
        if (text.compare(pos, 4, "<!--") == 0) {
            pos = SkipComment(text, pos, source);
            continue;
        }
        if (text.compare(pos, 2, "<?") == 0 || text.compare(pos, 2, "<!") == 0) {
            const std::size_t end = text.find('>', pos);
            if (end == std::string::npos) Fail(source, "a declaration is not closed");
            pos = end + 1;
            continue;
        }
        const Tag tag = ReadTag(text, pos, source);
        if (tag.closing) {
            if ((tag.name == "g" || tag.name == "svg") && styles.size() > 1) styles.pop_back();
            continue;
        }
        if (tag.name == "svg") {
            sawSvg = true;
            if (auto box = tag.attributes.find("viewBox"); box != tag.attributes.end()) {
                const std::vector<Vector2> v = Points(source, box->second);
                if (v.size() != 2 || v[1].x <= 0 || v[1].y <= 0)
                    Fail(source, "viewBox needs four numbers, a positive width and height");
                art.origin_ = v[0];
                art.size_ = v[1];
            } else {
                art.size_ = {Attr(source, tag, "width", 24), Attr(source, tag, "height", 24)};
                if (art.size_.x <= 0 || art.size_.y <= 0)
                    Fail(source, "the picture needs a positive width and height");
            }
            styles.push_back(Apply(source, styles.back(), tag.attributes));
            if (tag.selfClosing) styles.pop_back();
            continue;
        }
        if (!sawSvg) Fail(source, "the file does not start with an <svg> element");
        if (tag.name == "title" || tag.name == "desc" || tag.name == "metadata") {
            if (!tag.selfClosing) {
                const std::size_t end = text.find("</" + tag.name, pos);
                if (end == std::string::npos) Fail(source, "<" + tag.name + "> is not closed");
                pos = end;
            }
            continue;
        }
        const Style style = Apply(source, styles.back(), tag.attributes);
        if (tag.name == "g") {
            if (!tag.selfClosing) styles.push_back(style);
            continue;
        }
        std::vector<Subpath> paths;
        if (tag.name == "path") {
            const auto d = tag.attributes.find("d");
            if (d == tag.attributes.end()) Fail(source, "a <path> has no d");
            paths = PathReader(source, d->second).Read();
        } else if (tag.name == "circle") {
            const float r = Attr(source, tag, "r", 0);
            paths.push_back(
                {Ellipse({Attr(source, tag, "cx", 0), Attr(source, tag, "cy", 0)}, r, r), true});
        } else if (tag.name == "ellipse") {
            paths.push_back({Ellipse({Attr(source, tag, "cx", 0), Attr(source, tag, "cy", 0)},
                                     Attr(source, tag, "rx", 0), Attr(source, tag, "ry", 0)),
                             true});
        } else if (tag.name == "rect") {
            const float rx = Attr(source, tag, "rx", Attr(source, tag, "ry", 0));
            const float ry = Attr(source, tag, "ry", rx);
            paths.push_back(
                {RoundRect(Attr(source, tag, "x", 0), Attr(source, tag, "y", 0),
                           Attr(source, tag, "width", 0), Attr(source, tag, "height", 0), rx, ry),
                 true});
        } else if (tag.name == "polygon" || tag.name == "polyline") {
            const auto points = tag.attributes.find("points");
            if (points == tag.attributes.end()) Fail(source, "a <" + tag.name + "> has no points");
            paths.push_back({Points(source, points->second), tag.name == "polygon"});
        } else if (tag.name == "line") {
            paths.push_back({{{Attr(source, tag, "x1", 0), Attr(source, tag, "y1", 0)},
                              {Attr(source, tag, "x2", 0), Attr(source, tag, "y2", 0)}},
                             false});
        } else {
            Fail(source, "the element <" + tag.name +
                             "> is not supported (path, circle, ellipse, "
                             "rect, polygon, polyline, line and g are)");
        }
        addShape(style, std::move(paths));
    }
    if (!sawSvg) Fail(source, "the file has no <svg> element");
    if (art.shapes_.empty()) Fail(source, "the picture draws nothing");
    return art;
}

VectorArt VectorArt::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataFileError(file.string(), "", "cannot be read (missing?)");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

RgbaImage VectorArt::Rasterise(int width, int height) const {
    RgbaImage image;
    image.width = std::max(width, 1);
    image.height = std::max(height, 1);
    const std::size_t pixels =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const float scale = std::min(static_cast<float>(image.width) / size_.x,
                                 static_cast<float>(image.height) / size_.y);
    const Vector2 offset{(static_cast<float>(image.width) - size_.x * scale) / 2,
                         (static_cast<float>(image.height) - size_.y * scale) / 2};
    auto toPixels = [&](const Polyline& contour) {
        Polyline out;
        out.reserve(contour.size());
        for (const Vector2& p : contour)
            out.push_back(
                {(p.x - origin_.x) * scale + offset.x, (p.y - origin_.y) * scale + offset.y});
        return out;
    };
    // Straight colour and alpha per pixel, painted shape over shape.
    std::vector<float> colour(pixels * 4, 0.0f);
    std::vector<float> coverage(pixels), piece;
    for (const Shape& shape : shapes_) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        if (shape.union_) {
            // Each piece alone, the union by the largest cover: overlaps do not darken.
            piece.assign(pixels, 0.0f);
            for (const Polyline& contour : shape.contours) {
                std::fill(piece.begin(), piece.end(), 0.0f);
                Cover({toPixels(contour)}, image.width, image.height, piece);
                for (std::size_t i = 0; i < pixels; ++i)
                    coverage[i] = std::max(coverage[i], piece[i]);
            }
        } else {
            std::vector<Polyline> contours;
            for (const Polyline& contour : shape.contours) contours.push_back(toPixels(contour));
            Cover(contours, image.width, image.height, coverage);
        }
        for (std::size_t i = 0; i < pixels; ++i) {
            const float a = std::min(coverage[i], 1.0f) * shape.color.a;
            if (a <= 0) continue;
            float* px = &colour[i * 4];
            const float out = a + px[3] * (1 - a);
            const float keep = px[3] * (1 - a);
            px[0] = (shape.color.r * a + px[0] * keep) / out;
            px[1] = (shape.color.g * a + px[1] * keep) / out;
            px[2] = (shape.color.b * a + px[2] * keep) / out;
            px[3] = out;
        }
    }
    image.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels * 4; ++i)
        image.rgba[i] =
            static_cast<std::uint8_t>(std::lround(std::clamp(colour[i], 0.0f, 1.0f) * 255));
    return image;
}
