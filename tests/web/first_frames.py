"""The page's first painted frames, recorded and checked alike in every engine: from the
first frame on, the window's controls are where and as large as they are once the program
runs, in the Song face, and nothing shifts."""

# From the page's first line on: after each painted frame, where the window's controls were
# and whether the Song face was ready; and every layout shift where the engine reports them,
# whether or not Chrome counts it as after input (no input is sent).
RECORDER = """
window.paintedFrames = [];
window.shifted = 0;
if (PerformanceObserver.supportedEntryTypes.includes('layout-shift'))
  new PerformanceObserver((list) => list.getEntries().forEach((e) => { shifted += e.value; }))
    .observe({type: 'layout-shift', buffered: true});
else
  shifted = null;
(() => {
  const box = (e) => { const r = e.getBoundingClientRect();
    return [e.id || e.textContent, r.left, r.top, r.width, r.height]; };
  const after = new MessageChannel();
  after.port1.onmessage = () => {
    const form = document.getElementById('form');
    if (form) paintedFrames.push({
      waiting: document.getElementById('app').classList.contains('waiting'),
      song: document.fonts.check('20px TolviSong',
                                  [...form.querySelectorAll('.panel')].map((p) => p.textContent).join('')),
      boxes: [form, ...form.querySelectorAll(
        '#SpinEdit1, .stepper, [role=radiogroup] label, .question, #lbl1, #rg3 label, #btn2')].map(box)});
    if (paintedFrames.length < 600) requestAnimationFrame(() => after.port2.postMessage(0));
  };
  requestAnimationFrame(() => after.port2.postMessage(0));
})();
"""


def check(test, frames, shifted, width, height, before_start=True):
    """The first frame as the last, at a viewport of width x height given to the form."""
    if shifted is not None:
        test.assertLessEqual(shifted, 0.01)
    first, last = frames[0], frames[-1]
    if before_start:
        test.assertTrue(first["waiting"], "painted before the program ran")
    test.assertTrue(first["song"], "the Song face from the first paint")
    test.assertFalse(last["waiting"])
    test.assertEqual(first["boxes"][0][1:], [0, 0, width, height])
    test.assertEqual(len(first["boxes"]), len(last["boxes"]))
    for at, now in zip(first["boxes"], last["boxes"]):
        test.assertEqual(at[0], now[0])
        for a, b in zip(at[1:], now[1:]):
            test.assertAlmostEqual(a, b, delta=0.5, msg=(at, now))
