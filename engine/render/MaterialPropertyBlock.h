#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

// Values one renderer draws with over its material's, so per-object changes never copy a
// shared material. Integers are kept as floats, as shaders read them.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, const Color& value) { Put(colors_, name, value); }
    void SetVector(std::string_view name, const Vector4& value) { Put(vectors_, name, value); }

    // All zero when the block does not hold the name.
    float GetFloat(std::string_view name) const { return Get(floats_, name, 0.0f); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(std::string_view name) const { return Get(colors_, name, Color::clear()); }
    Vector4 GetVector(std::string_view name) const { return Get(vectors_, name, Vector4{}); }
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    bool HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }

    bool isEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty(); }
    void Clear();

private:
    template <class V>
    using Values = std::map<std::string, V, std::less<>>;

    // A name already held is updated in place, so a steady per-frame write allocates nothing.
    template <class V>
    static void Put(Values<V>& values, std::string_view name, const V& value) {
        const auto found = values.find(name);
        if (found != values.end()) {
            found->second = value;
        } else {
            values.emplace(std::string(name), value);
        }
    }
    template <class V>
    static V Get(const Values<V>& values, std::string_view name, const V& absent) {
        const auto found = values.find(name);
        return found == values.end() ? absent : found->second;
    }

    Values<float> floats_;
    Values<Color> colors_;
    Values<Vector4> vectors_;
};

}  // namespace engine
