#pragma once
#include <functional>
#include <utility>
#include <vector>

// A main-thread event: handlers run in the order added, over a copy of the list, so a handler
// may add or remove handlers while it runs.
template <class... Args>
class LoaderEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise(const Args&... args) const {
        const auto copy = handlers_;
        for (const auto& entry : copy) {
            if (entry.second) entry.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};
