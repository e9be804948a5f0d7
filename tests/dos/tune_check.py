"""The tune in DOSBox's wave capture against the stand-in's tone log.

DOSBox's speaker holds one level through the tune's first two notes and part of the third, and
sounds the rest, so the capture is laid on the log where the two agree best, and the 40 notes
from the first one DOSBox sounds whole are compared: each note's frequency over its middle, and
where each note that changes the pitch starts, against the log's spacing. The capture must be at
48 kHz: at 44.1 kHz DOSBox 0.74 mixes 44 samples an emulated millisecond, which plays 0.227 %
fast.
"""
import array
import math
import wave

LOUD = 2000  # a sounding speaker swings about +-5000; a quiet one rests at 0 or -5000


def crossings(path):
    """The times (seconds) the left channel crosses zero while loud, interpolated, and the time
    it first is loud."""
    with wave.open(path) as w:
        rate = w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))[0::w.getnchannels()]
    first = next((i for i, x in enumerate(samples) if x > LOUD), None)
    if first is None:
        return [], None
    times = []
    for i in range(first, len(samples) - 1):
        a, b = samples[i], samples[i + 1]
        if (a < 0) != (b < 0):
            times.append((i + a / (a - b)) / rate)
    return times, first / rate


def note_at(notes, t):
    """The frequency the log plays at t (seconds from its first note), or None."""
    for start, end, hertz in notes:
        if start <= t < end:
            return hertz
    return None


def compare(path, log, count=40, frequency_tolerance=0.002, start_tolerance=0.002):
    """log: (seconds, hertz) speaker changes. Answers (ok, lines)."""
    notes = []
    for (at, hertz), (next_at, _) in zip(log, log[1:]):
        if hertz > 0 and next_at > at:
            notes.append((at - log[0][0], next_at - log[0][0], hertz))
    times, loud = crossings(path)
    if loud is None or len(times) < 100:
        return False, ["no tune in the capture"]
    halves = list(zip(times, times[1:]))

    def agreement(offset):
        hits = 0
        for a, b in halves[:400]:
            want = note_at(notes, (a + b) / 2 - offset)
            if want and abs(1 / (2 * (b - a)) / want - 1) < 0.05:
                hits += 1
        return hits

    # The capture's first loud moment falls within one of the first notes.
    best = max((agreement(loud - s + d / 1000), loud - s + d / 1000)
               for s, _, _ in notes[:6] for d in range(-12, 13))
    offset = best[1]
    # Refined to a sample: the offset that keeps the most half-periods within 1 % of the log.
    fine = max(((sum(1 for a, b in halves[:400] if (w := note_at(notes, (a + b) / 2 - o)) and
                     abs(1 / (2 * (b - a)) / w - 1) < 0.01), o)
                for o in (offset + k / 48000 for k in range(-48, 49))))
    offset = fine[1]
    first = next(i for i, (s, _, _) in enumerate(notes) if s + offset >= loud)
    lines, ok = [], True
    checked_starts = 0
    for i in range(first, min(first + count, len(notes))):
        start, end, hertz = notes[i]
        # Clear of both ends, which may lie a millisecond off.
        inside = [t for t in times if start + offset + 0.0015 <= t <= end + offset - 0.0015]
        # Every other crossing is a rising one: whole periods from crossings two apart.
        if len(inside) < 3:
            lines.append("note %d: too few crossings" % i)
            ok = False
            continue
        periods = (len(inside) - 1) // 2
        measured = periods / (inside[periods * 2] - inside[0])
        if abs(measured / hertz - 1) > frequency_tolerance:
            ok = False
            lines.append("note %d: %.2f Hz where the log has %.2f" % (i, measured, hertz))
        if i > first and abs(notes[i - 1][2] / hertz - 1) > 0.1:
            # Where the new pitch begins: the first crossing whose next two half-periods are it.
            half = 0.5 / hertz
            found = None
            for j in range(len(times) - 2):
                t = times[j]
                if t < start + offset - 0.004:
                    continue
                if t > start + offset + 0.004:
                    break
                if all(abs((times[j + k + 1] - times[j + k]) / half - 1) < 0.15 for k in range(2)):
                    found = t
                    # No edge at the start when the level it ended on is the new note's first:
                    # its first half-period ran into the longer interval before.
                    if j > 0 and t - times[j - 1] > 1.15 * half:
                        found = t - half
                    break
            checked_starts += 1
            if found is None or abs(found - (start + offset)) > start_tolerance:
                ok = False
                lines.append("note %d: starts %s ms from the log's spacing" % (
                    i, "?" if found is None else "%.2f" % ((found - start - offset) * 1000)))
    lines.append("notes %d to %d compared (%d starts where the pitch changes)" % (
        first, first + count - 1, checked_starts))
    return ok, lines
