"""Every Vintrel picture by file name: its size in pixels, its frame count and how to draw it.

The table vintrel/pictures/pictures.txt says which resource name (temp1 …) each file is.
"""
from .. import canvas
from . import controls, labels, logo, panel, readout, scene


@canvas.per_scale
def _panel():
    return panel.front_panel()


def _transparent_pixel():
    return canvas.new_layer(1, 1)


# file name: (width, height, frames, opaque, draw)
PICTURES = {
    "rolling_ball_strip.png": (70, 210, 3, False, controls.ball_strip),
    "bubbles_tile.png": (326, 303, 1, False, scene.bubbles),
    "unit_badge_db.png": (18, 34, 1, False, lambda: panel.unit_badge(_panel())),
    "transparent_pixel.png": (1, 1, 1, False, _transparent_pixel),
    "sky_gradient.png": (350, 600, 1, True, scene.sky),
    "city_skyline.png": (350, 600, 1, False, scene.skyline),
    "logo.png": (170, 97, 1, False, logo.logo),
    "decimal_point.png": (8, 34, 1, False, readout.decimal_point),
    "enable_switch_strip.png": (45, 90, 2, False, controls.enable_switch_strip),
    "shooting_star.png": (191, 187, 1, False, scene.shooting_star),
    "cyan_star_outline.png": (71, 71, 1, False, controls.cyan_star_outline),
    "cyan_star_glow.png": (71, 71, 1, False, controls.cyan_star_glow),
    "main_slider_bar.png": (337, 140, 1, False, controls.main_bar),
    "heart_glow.png": (227, 242, 1, False, scene.heart),
    "city_bokeh_1.png": (350, 68, 1, False, lambda: scene.city_bokeh(0)),
    "city_bokeh_2.png": (350, 68, 1, False, lambda: scene.city_bokeh(1)),
    "city_bokeh_3.png": (350, 68, 1, False, lambda: scene.city_bokeh(2)),
    "front_panel.png": (350, 600, 1, False, _panel),
    "logo_neon_glow.png": (123, 83, 1, False, logo.logo_glow),
    "monitor_mon_word.png": (65, 35, 1, False, readout.mon_word),
    "digit_strip.png": (18, 341, 11, False, readout.digit_strip),
    "monitor_switch_strip.png": (24, 46, 2, False, controls.monitor_switch_strip),
    "output_knob_face_strip.png": (94, 376, 4, False, controls.output_face_strip),
    "output_labels_strip.png": (74, 24, 2, False, labels.output_labels),
    "stage_labels_strip.png": (38, 210, 10, False, labels.stage_labels),
    "warm_ball_glow.png": (61, 62, 1, False, controls.warm_ball_glow),
    "pink_star_outline.png": (50, 51, 1, False, controls.pink_star_outline),
    "pink_star_glow.png": (50, 51, 1, False, controls.pink_star_glow),
    "star_field_dense.png": (348, 364, 1, False, scene.star_field_dense),
    "star_field_sparse.png": (340, 339, 1, False, scene.star_field_sparse),
    "output_knob_star.png": (94, 94, 1, False, controls.output_star),
    "output_knob_star_glow.png": (94, 94, 1, False, controls.output_star_glow),
    "lightning_bolt.png": (85, 48, 1, False, controls.lightning_bolt),
    "lightning_bolt_glow.png": (85, 48, 1, False, controls.lightning_glow),
    "warmth_knob_bezel.png": (94, 94, 1, False, controls.warmth_bezel),
    "warmth_knob_glow_ring.png": (78, 78, 1, False, controls.warmth_glow_ring),
    "warmth_knob_cap.png": (61, 61, 1, False, controls.warmth_cap),
    "warmth_knob_face_strip.png": (91, 364, 4, False, controls.warmth_face_strip),
    "city_windows_1.png": (350, 167, 1, False, lambda: scene.city_windows(0)),
    "city_windows_2.png": (350, 167, 1, False, lambda: scene.city_windows(1)),
    "city_windows_3.png": (350, 167, 1, False, lambda: scene.city_windows(2)),
    "city_windows_4.png": (350, 167, 1, False, lambda: scene.city_windows(3)),
}
