#pragma once

#include "PlanetPanel.h"

#include <QFrame>
#include <QList>
#include <functional>
#include <vector>

class QLabel;

namespace korvane {

class PanelField;

// The planet details panel below the map (Panel1): bold captions and value
// fields of fixed width in three groups, filled from PlanetPanel().
class PlanetPanelView : public QFrame {
    Q_OBJECT
public:
    static constexpr int PanelHeight = 82;
    static constexpr int CharWidth = 7;

    explicit PlanetPanelView(QWidget *parent = nullptr);

    void ShowTexts(const PlanetPanelTexts &texts);

    // Builds the starbase hint when the pointer comes over "Starbase:",
    // "Queue:", "Route:" or their fields; an empty text switches it off.
    void setStarbaseHintSource(std::function<QString()> source) { m_hintSource = std::move(source); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field {
        PanelField *label;
        PanelValue PlanetPanelTexts::*member;
        PanelValue shown;
        int minWidth;
        bool grows;
    };
    struct Item {
        const char *caption;
        const char *name;
        PanelValue PlanetPanelTexts::*member;
        int chars;
    };

    QLabel *addCaption(const QString &text, int x, int y, int chars, Qt::Alignment align = Qt::AlignLeft);
    PanelField *addValue(const Item &item, int x, int y, bool centred, bool grows = false);
    void addLine(int y, std::initializer_list<Item> items);
    void addMinerals(int left);
    void addHabitability(int left);
    void addBevel(int x);
    void updateHint(QLabel *label);

    std::vector<Field> m_fields;
    QList<QLabel *> m_hintLabels;
    std::function<QString()> m_hintSource;
};

} // namespace korvane
