"""Materials shared by the places: soft, warm colours. A place adds its own with `write_materials(content, extra)`."""
import json
import os

from .writer import write_text

MATERIALS = {
    "FloorWood": [0.74, 0.56, 0.40, 1], "FloorTile": [0.88, 0.85, 0.78, 1], "FloorCarpet": [0.80, 0.66, 0.68, 1],
    "WallCream": [0.97, 0.92, 0.83, 1], "WallSage": [0.80, 0.87, 0.76, 1], "WallLavender": [0.86, 0.82, 0.92, 1],
    "Skirting": [0.93, 0.88, 0.80, 1], "RoofTile": [0.72, 0.40, 0.32, 1], "Ceiling": [0.98, 0.96, 0.92, 1],
    "SofaFabric": [0.55, 0.70, 0.78, 1], "Cushion": [0.96, 0.79, 0.52, 1], "WoodDark": [0.52, 0.37, 0.26, 1],
    "WoodLight": [0.84, 0.69, 0.50, 1], "Rug": [0.90, 0.58, 0.46, 1], "RugBorder": [0.98, 0.90, 0.74, 1],
    "LampShade": [1.0, 0.94, 0.76, 1], "Metal": [0.72, 0.72, 0.74, 1], "CounterWhite": [0.95, 0.94, 0.91, 1],
    "CounterTop": [0.52, 0.50, 0.52, 1], "Bedding": [0.72, 0.82, 0.93, 1], "Pillow": [1.0, 0.99, 0.96, 1],
    "Blanket": [0.96, 0.74, 0.64, 1], "Glass": [0.78, 0.91, 1.0, 0.3], "Grass": [0.56, 0.77, 0.43, 1],
    "Leaves": [0.44, 0.67, 0.37, 1], "Bark": [0.55, 0.40, 0.29, 1], "FlowerPink": [0.98, 0.62, 0.72, 1],
    "FlowerYellow": [1.0, 0.87, 0.40, 1], "Fence": [0.98, 0.96, 0.90, 1], "Gold": [1.0, 0.82, 0.28, 1],
    "Diamond": [0.56, 0.90, 1.0, 0.9], "Sisal": [0.84, 0.74, 0.54, 1], "Terracotta": [0.82, 0.50, 0.36, 1],
    "BookRed": [0.86, 0.42, 0.40, 1], "BookBlue": [0.42, 0.58, 0.80, 1], "BookGreen": [0.50, 0.72, 0.52, 1],
    "FoodBrown": [0.62, 0.42, 0.26, 1], "Water": [0.55, 0.80, 0.95, 0.8], "ToyRed": [0.94, 0.38, 0.36, 1],
    "ToyBlue": [0.38, 0.62, 0.92, 1], "ToyYellow": [1.0, 0.84, 0.32, 1], "Screen": [0.20, 0.22, 0.27, 1],
    "Appliance": [0.90, 0.92, 0.93, 1], "Lemon": [1.0, 0.93, 0.45, 1],
    "Shadow": [0.16, 0.12, 0.1, 0.35],
}


def write_materials(content, materials=None):
    for name, color in (materials or MATERIALS).items():
        doc = {"name": name, "color": color}
        if name in ("Grass", "Leaves"):
            doc["floats"] = {"_Glossiness": 0.05}
        write_text(os.path.join(content, "materials", name + ".json"), json.dumps(doc) + "\n")

