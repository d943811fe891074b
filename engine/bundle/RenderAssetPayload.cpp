/*
 * Decodes the payloads of seven asset kinds, one as plain text and the rest as JSON. Decode picks
 * a function from kDecoders by the kind's address and runs it. Small readers shared by the
 * decoders check one member each and throw BadPayload at the first thing that does not fit, so a
 * half-filled asset is dropped while the stack unwinds. Decode catches that exception and hands
 * back null with its text, which is why the readers need no error results of their own. Nothing is
 * kept between calls.
 */
#include "engine/bundle/RenderAssetPayload.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/bundle/RenderAssets.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Payload = std::span<const std::uint8_t>;

// Carries the reason out of the nested readers; Decode turns it into whyNot.
struct BadPayload : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A view of the payload's own bytes, not a copy: it must not outlive them.
std::string_view textOf(Payload payload) {
    return {reinterpret_cast<const char*>(payload.data()), payload.size()};
}

// Parses without exceptions, so broken JSON and JSON of another shape end in the same BadPayload.
// The kind only serves the message.
Json jsonObject(Payload payload, std::string_view kind) {
    Json root = Json::parse(textOf(payload), nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw BadPayload(std::string(kind) + " payload is not a JSON object");
    return root;
}

// The result points into root, so root must outlive its use.
const Json& required(const Json& root, const char* key, std::string_view kind) {
    const auto found = root.find(key);
    if (found == root.end()) throw BadPayload(std::string(kind) + " payload has no \"" + key + "\"");
    return *found;
}

int size(const Json& root, const char* key, std::string_view kind) {
    const Json& value = required(root, key, kind);
    // The type test comes first because get throws the library's own exception on text or objects.
    // The range is tested at 64 bits, before narrowing: 2147483648 is refused instead of wrapping
    // to a negative int. A number written as 1.0 is not an integer to the library and is refused
    // too.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
        value.get<std::int64_t>() > std::numeric_limits<int>::max())
        throw BadPayload(std::string(kind) + " payload: \"" + key + "\" must be a whole number from 1 to 2147483647");
    return static_cast<int>(value.get<std::int64_t>());
}

// Zero is accepted, and whole numbers do as well as fractions.
double seconds(const Json& root, const char* key, std::string_view kind) {
    const Json& value = required(root, key, kind);
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
        throw BadPayload(std::string(kind) + " payload: \"" + key + "\" must be a number of seconds, not negative");
    return value.get<double>();
}

// Text editors end files with a line break; the name is what comes before it.
std::shared_ptr<Asset> decodeShader(const std::string&, Payload payload, const BundleAssets&) {
    // Only the end is trimmed: "UI/Default\r\n" becomes "UI/Default", while leading spaces stay
    // part of the name.
    std::string_view text = textOf(payload);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    // The cast keeps bytes of 0x80 and up, as in UTF-8 names, from counting as negative where char
    // is signed. Tabs and line breaks inside the text fail the test.
    const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
    // Emptiness needs its own test, since all_of is true for an empty range.
    if (text.empty() || !printable) throw BadPayload("shader payload must be the shader's name on one line");
    return std::make_shared<Shader>(std::string(text));
}

// Compares the shader's own name, which decodeShader takes from the payload, not the file name the
// bundle lists it under. The bundle is searched first, so its shader hides an engine shader of the
// same name.
std::shared_ptr<Shader> resolveShader(const std::string& shaderName, const BundleAssets& bundle) {
    if (bundle.all) {
        for (const auto& asset : bundle.all(AssetType::Shader)) {
            if (asset->name() == shaderName) return std::dynamic_pointer_cast<Shader>(asset);
        }
    }
    return Shader::Find(shaderName);
}

// An absent member leaves the material as it is; one entry that is not a number rejects the whole
// material.
void readFloats(const Json& root, Material& material) {
    const auto found = root.find("floats");
    if (found == root.end()) return;
    if (!found->is_object()) throw BadPayload("material payload: \"floats\" must map names to numbers");
    for (const auto& [key, value] : found->items()) {
        if (!value.is_number()) throw BadPayload("material payload: float \"" + key + "\" is not a number");
        material.floats[key] = value.get<float>();
    }
}

void readColors(const Json& root, Material& material) {
    const auto found = root.find("colors");
    if (found == root.end()) return;
    if (!found->is_object()) throw BadPayload("material payload: \"colors\" must map names to [r, g, b, a]");
    for (const auto& [key, value] : found->items()) {
        // The array and size tests must precede the indexing below. Channels are not limited to 0
        // to 1: [2, 0, 0, 1] is passed on as given.
        const bool fourNumbers = value.is_array() && value.size() == 4 &&
                                 std::all_of(value.begin(), value.end(), [](const Json& c) { return c.is_number(); });
        if (!fourNumbers) throw BadPayload("material payload: colour \"" + key + "\" must be [r, g, b, a]");
        material.colors[key] = Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                     value[3].get<float>()};
    }
}

std::shared_ptr<Asset> decodeMaterial(const std::string& name, Payload payload, const BundleAssets& bundle) {
    const Json root = jsonObject(payload, "material");
    std::shared_ptr<Shader> shader;
    if (const auto found = root.find("shader"); found != root.end()) {
        if (!found->is_string()) throw BadPayload("material payload: \"shader\" must be a shader name");
        // A name found nowhere gives null and is not an error: the material still loads, without a
        // shader. Only a name that is not text is refused.
        shader = resolveShader(found->get<std::string>(), bundle);
    }
    auto material = std::make_shared<Material>(name, std::move(shader));
    readFloats(root, *material);
    readColors(root, *material);
    return material;
}

// The fallback is for an absent member only; a present but unusable value is an error. Zero is
// refused because Font divides by the table's size.
float positive(const Json& root, const char* key, float fallback) {
    const auto found = root.find(key);
    if (found == root.end()) return fallback;
    if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() <= 0)
        throw BadPayload(std::string("font payload: \"") + key + "\" must be a number above 0");
    return found->get<float>();
}

// A font file proper is not read: the font then uses the default table.
std::shared_ptr<Asset> decodeFont(const std::string& name, Payload payload, const BundleAssets&) {
    // Parsed here and not through jsonObject, because text that is no JSON object is a valid case
    // for fonts and must not throw.
    const Json root = Json::parse(textOf(payload), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::make_shared<Font>(name);
    FontTable table;
    // The order matters, as each fallback builds on values read before it. {"size": 20} alone
    // gives a line height of 20, an ascent of 16 and a default advance of 10; adding "lineHeight":
    // 30 raises the ascent to 24.
    table.size = positive(root, "size", table.size);
    table.lineHeight = positive(root, "lineHeight", table.size);
    table.ascent = positive(root, "ascent", table.lineHeight * 0.8f);
    table.defaultAdvance = positive(root, "defaultAdvance", table.size * 0.5f);
    if (const auto advances = root.find("advances"); advances != root.end()) {
        if (!advances->is_object()) throw BadPayload("font payload: \"advances\" must map characters to numbers");
        for (const auto& [key, value] : advances->items()) {
            size_t length = 0;
            const char32_t cp = FirstCodePoint(key, &length);
            // The key must be used up by its first code point: "ab" has a byte left over and is
            // refused, while a single character of several bytes passes. The empty key is tested
            // apart, since a length of 0 would equal its size. An advance of 0 is allowed.
            if (key.empty() || length != key.size() || !value.is_number() || value.get<double>() < 0)
                throw BadPayload("font payload: \"advances\" must map single characters to numbers not below 0");
            table.advances[cp] = value.get<float>();
        }
    }
    return std::make_shared<Font>(name, std::move(table));
}

std::shared_ptr<Asset> decodeCubemap(const std::string& name, Payload payload, const BundleAssets&) {
    // The parsed object is a temporary that lives until this statement ends, and size returns a
    // plain int, so no reference into it remains.
    return std::make_shared<Cubemap>(name, size(jsonObject(payload, "cubemap"), "size", "cubemap"));
}

std::shared_ptr<Asset> decodeRenderTexture(const std::string& name, Payload payload, const BundleAssets&) {
    const Json root = jsonObject(payload, "render texture");
    return std::make_shared<RenderTexture>(name, size(root, "width", "render texture"),
                                           size(root, "height", "render texture"));
}

WrapMode wrapModeOf(const Json& root) {
    const auto found = root.find("wrapMode");
    if (found == root.end()) return WrapMode::Default;
    // A value that is not text takes the same path as an unknown name: both give no mode and are
    // refused below. Only an absent member means Default.
    const auto mode = found->is_string() ? WrapModeFromName(found->get<std::string>()) : std::nullopt;
    if (!mode)
        throw BadPayload("animation clip payload: \"wrapMode\" must be \"Default\", \"Once\", \"Loop\", "
                         "\"PingPong\" or \"ClampForever\"");
    return *mode;
}

TransformCurve::Property curvePropertyOf(const Json& curve) {
    const auto found = curve.find("property");
    // A missing or non-text property becomes an empty string, which matches none of the names and
    // falls through to the throw.
    const std::string property = found != curve.end() && found->is_string() ? found->get<std::string>() : "";
    if (property == "localPosition") return TransformCurve::Property::LocalPosition;
    if (property == "localEulerAngles") return TransformCurve::Property::LocalRotation;
    if (property == "localScale") return TransformCurve::Property::LocalScale;
    throw BadPayload("animation clip payload: a curve's \"property\" must be \"localPosition\", "
                     "\"localEulerAngles\" or \"localScale\"");
}

TransformCurve::Key curveKeyOf(const Json& key, TransformCurve::Property property) {
    const bool fourNumbers = key.is_array() && key.size() == 4 &&
                             std::all_of(key.begin(), key.end(), [](const Json& n) { return n.is_number(); });
    if (!fourNumbers || !std::isfinite(key[0].get<double>()))
        throw BadPayload("animation clip payload: a curve key must be [time, x, y, z]");
    TransformCurve::Key out;
    out.time = key[0].get<float>();
    out.value = Vector3{key[1].get<float>(), key[2].get<float>(), key[3].get<float>()};
    // Rotation keys are written as Euler angles, so the quaternion is worked out once here. The
    // angles themselves stay in value.
    if (property == TransformCurve::Property::LocalRotation) out.rotation = Quaternion::Euler(out.value);
    return out;
}

TransformCurve curveOf(const Json& curve) {
    if (!curve.is_object()) throw BadPayload("animation clip payload: \"curves\" must list objects");
    TransformCurve out;
    if (const auto path = curve.find("path"); path != curve.end()) {
        if (!path->is_string()) throw BadPayload("animation clip payload: a curve's \"path\" must be text");
        out.path = path->get<std::string>();
    }
    // Read before the keys, because curveKeyOf needs the property to know whether to fill in a
    // rotation.
    out.property = curvePropertyOf(curve);
    const auto keys = curve.find("keys");
    if (keys == curve.end() || !keys->is_array() || keys->empty())
        throw BadPayload("animation clip payload: a curve needs a list of keys");
    for (const Json& key : *keys) {
        out.keys.push_back(curveKeyOf(key, out.property));
        // Each key is compared with the one before it, so one pass proves the whole order. Equal
        // times are allowed: 0, 1, 1 passes and 0, 1, 0.5 is refused.
        if (out.keys.size() > 1 && out.keys.back().time < out.keys[out.keys.size() - 2].time)
            throw BadPayload("animation clip payload: a curve's keys must be in time order");
    }
    return out;
}

std::shared_ptr<Asset> decodeAnimationClip(const std::string& name, Payload payload, const BundleAssets&) {
    const Json root = jsonObject(payload, "animation clip");
    const double length = seconds(root, "length", "animation clip");
    // The length is the payload's own figure; it is neither derived from the last key's time nor
    // checked against it.
    auto clip = std::make_shared<AnimationClip>(name, static_cast<float>(length), wrapModeOf(root));
    if (const auto curves = root.find("curves"); curves != root.end()) {
        if (!curves->is_array()) throw BadPayload("animation clip payload: \"curves\" must be a list");
        for (const Json& curve : *curves) clip->curves.push_back(curveOf(curve));
    }
    return clip;
}

// Each output is a track of its own, which a director binds scene objects to.
std::vector<PlayableBinding> playableOutputs(const Json& root) {
    std::vector<PlayableBinding> outputs;
    const Json list = root.value("outputs", Json::array());
    if (!list.is_array()) throw BadPayload("playable payload: \"outputs\" must be an array");
    for (const Json& output : list) {
        // The object test must come first, as value throws the library's own exception on anything
        // else. A missing name defaults to null, which is not a string and so is refused.
        if (!output.is_object() || !output.value("streamName", Json()).is_string())
            throw BadPayload("playable payload: each output needs a \"streamName\" string");
        const std::string stream = output["streamName"].get<std::string>();
        // The stream name serves twice, as the binding's name and as the track's. Tracks get a
        // duration of 0; the payload's duration belongs to the timeline as a whole.
        outputs.push_back({stream, std::make_shared<PlayableAsset>(stream, 0.0)});
    }
    return outputs;
}

std::shared_ptr<Asset> decodePlayableAsset(const std::string& name, Payload payload, const BundleAssets&) {
    const Json root = jsonObject(payload, "playable");
    auto asset = std::make_shared<PlayableAsset>(name, seconds(root, "duration", "playable"));
    asset->outputs = playableOutputs(root);
    return asset;
}

using Decoder = std::shared_ptr<Asset> (*)(const std::string&, Payload, const BundleAssets&);

// Pairs a kind, identified by the address of its AssetType object, with the function that decodes
// it.
struct KindDecoder {
    const AssetType* type;
    Decoder decode;
};

// A new kind needs a row here and a higher count; with the count left at 7, an eighth row does not
// compile. Handles follows the table by itself.
const std::array<KindDecoder, 7> kDecoders = {{
    {&AssetType::Shader, decodeShader},
    {&AssetType::Material, decodeMaterial},
    {&AssetType::Font, decodeFont},
    {&AssetType::Cubemap, decodeCubemap},
    {&AssetType::RenderTexture, decodeRenderTexture},
    {&AssetType::AnimationClip, decodeAnimationClip},
    {&AssetType::PlayableAsset, decodePlayableAsset},
}};

Decoder decoderFor(const AssetType& type) {
    for (const KindDecoder& entry : kDecoders) {
        // Compares addresses, not names, so a copy of an AssetType would not be found.
        if (entry.type == &type) return entry.decode;
    }
    return nullptr;
}

}  // namespace

bool RenderAssetPayload::Handles(const AssetType& type) { return decoderFor(type) != nullptr; }

std::shared_ptr<Asset> RenderAssetPayload::Decode(const std::string& name, const AssetType& type, Payload payload,
                                                  const BundleAssets& bundle, std::string* whyNot) {
    const Decoder decode = decoderFor(type);
    try {
        // Thrown inside the try so that an unsupported kind reaches whyNot the same way as a bad
        // payload.
        if (decode == nullptr) throw BadPayload("kind " + std::string(type.name()) + " is not a render kind");
        return decode(name, payload, bundle);
    } catch (const BadPayload& bad) {
        // The reason is optional for the caller, and whyNot is left untouched on success.
        if (whyNot) *whyNot = bad.what();
        return nullptr;
    }
}

}  // namespace engine
