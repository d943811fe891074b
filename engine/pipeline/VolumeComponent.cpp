/*
 * Stores the pointers without copying the parameters, so these must outlive their use.
 */
#include "engine/pipeline/VolumeComponent.h"

namespace engine {

void VolumeComponent::AddParameters(std::initializer_list<VolumeParameterBase*> parameters) {
    for (VolumeParameterBase* parameter : parameters) parameters_.push_back(parameter);
}

}  // namespace engine
