#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <memory>

class ChangeCounter;
class Formdelaycompress;
class PtyPeer;

// A delay and dynamics page talking to a fake processor over a pseudo-terminal. The link is up
// (or not, for the offline cases), the page is shown as the active window, the program image is
// empty and the language English; the frames of the connect are cleared.
struct DynamicsSetup
{
    explicit DynamicsSetup(bool online = true);
    ~DynamicsSetup();

    // Runs the page's tick n times, as the heartbeat would.
    void tick(int n = 1);
    // Frames received since the connect.
    QList<QByteArray> frames() const;
    // The same, once everything sent before now has arrived (a marker frame follows it); with a
    // count, the marker goes out once that many frames have arrived.
    QList<QByteArray> settledFrames(int count = 0);

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<Formdelaycompress> page;
};

// A request frame from its command and its payload written in hex.
QByteArray frameOf(int cmd, const char* payloadHex);
// A request frame from its command and its payload bytes.
QByteArray frame(int cmd, std::initializer_list<int> payload);

// One compressor channel as the page lays it out: its controls, its block of the program image
// (switch, threshold, ratio) and the channel its pair links it with.
struct CompressorChannel
{
    int ch;
    const char* switchControl; // a push button for mic A and the subwoofer, else a combo box
    const char* ratioSlider;
    const char* ratioCombo;
    const char* thresholdSlider;
    const char* thresholdBox;
    int block;   // image byte of the switch; the threshold and the ratio follow it
    int partner; // -1: never linked
};

// The ten compressor channels, mic A to surround R.
extern const CompressorChannel kCompressorLayout[10];
const CompressorChannel& compressorChannel(int ch);
// The image link byte of a channel's pair.
int pairLinkByte(int ch);

enum Family { Switch, Threshold, Ratio }; // in the order of the image block

// A channel's member and counter of a family.
std::pair<uchar*, ChangeCounter*> compressorValue(Formdelaycompress& p, int ch, Family family);
// What the parameter cache holds of a channel's family.
int cached(int ch, Family family);
// The dB a threshold byte stands for (the centre's scale starts at -20 dB).
double thresholdDb(int ch, int raw);
// The widgets of a channel's family and the value each shows for a raw value.
QList<QPair<QString, double>> shownBy(int ch, Family family, int raw);
