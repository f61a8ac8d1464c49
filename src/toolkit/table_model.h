// The rows and columns a table control shows, as texts, in plain C++: a window's own model
// derives from it, and tells its tables of each change as it makes it, before and after.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace toolkit {

class TableModel {
public:
    // What a table does about a change: told before the rows change and again after.
    class Listener {
    public:
        virtual void beginInsert(int first, int count) = 0;
        virtual void endInsert() = 0;
        virtual void beginRemove(int first, int count) = 0;
        virtual void endRemove() = 0;
        virtual void beginReset() = 0;
        virtual void endReset() = 0;
        virtual void changed(int firstRow, int lastRow) = 0; // texts of these rows, no new row
        virtual void modelGone() = 0;                        // the model is being destroyed

    protected:
        ~Listener() = default;
    };

    TableModel() = default;
    virtual ~TableModel() {
        for (Listener* listener : std::exchange(listeners_, {}))
            listener->modelGone();
    }
    TableModel(const TableModel&) = delete;
    TableModel& operator=(const TableModel&) = delete;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual std::string header(int column) const = 0;
    virtual std::string text(int row, int column) const = 0;
    // A row that stands apart from the others, such as a total: shown in bold.
    virtual bool standsApart(int row) const = 0;
    // Figures line up on the right.
    virtual bool rightAligned(int column) const = 0;
    // The user asked for the rows in the order of a column; the model tells of the reset.
    virtual void sortBy(int column, bool ascending) = 0;

    void addListener(Listener* listener) { listeners_.push_back(listener); }
    void removeListener(Listener* listener) { std::erase(listeners_, listener); }

protected:
    template <typename F> void tell(F&& call) {
        for (Listener* listener : listeners_)
            call(*listener);
    }

private:
    std::vector<Listener*> listeners_;
};

} // namespace toolkit
